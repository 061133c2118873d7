#pragma once

#include "app/methods/SearchMethods.h"

#include <QObject>

class PictureDock;
class QDockWidget;
class QMainWindow;
class RunPictures;

// The main window's docks: «Маршрут» and «Сходимость» side by side right of the table, with
// «Приведённая матрица» and «Дерево поиска» as tabs beside «Сходимость» once shown, the log with
// its label and gauge across the whole bottom, and where the user put the pictures, kept between
// starts in the stored settings.
class MainDocks : public QObject {
    Q_OBJECT

public:
    // Takes the pictures' widgets and `logArea` in as docks of `window`.
    MainDocks(QMainWindow& window, RunPictures& pictures, QWidget* logArea);

    PictureDock* route() const { return m_route; }
    PictureDock* convergence() const { return m_convergence; }
    PictureDock* reducedMatrix() const { return m_matrix; }
    PictureDock* searchTree() const { return m_tree; }
    // A run watched step by step shows the pictures of its steps: Little's method its matrix
    // in front of its tree, branch and bound its tree.
    void runStarted(SearchMethod method, bool stepped);
    // Shows the dock in front where it was last, or as a tab beside «Сходимость» the first time.
    void bringUp(PictureDock* dock);

    // The window's place and the docks' as they were at the last close. False when there was no
    // place to go back to; docks with no saved layout take their default share of the width.
    bool restore();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shareWidth();

    QMainWindow& m_window;
    QDockWidget* m_log;
    PictureDock* m_route;
    PictureDock* m_convergence;
    PictureDock* m_matrix;
    PictureDock* m_tree;
    // Until the user moves a picture or its edge, the pictures keep their share as the window
    // changes size: a window maximized after it was shown would otherwise give all the room it
    // gained to the table.
    bool m_sharingWidth = true;
};
