#pragma once

#include <QDockWidget>

class QMainWindow;

// A picture of the runs beside the table: a dock of the main window that floats and closes as a
// window of its own does, titled as the picture it holds says.
class PictureDock : public QDockWidget {
    Q_OBJECT

public:
    // Takes `picture` in; `name` is the dock's object name, by which the window keeps its place.
    PictureDock(QWidget* picture, const QString& name, QMainWindow* window);

    // Shows the picture where it was last, in front of what shares its place.
    void bringUp();

protected:
    // Esc closes a floating picture as it closed the picture's own window; beside the table it is
    // the main window's key, «Остановить».
    void keyPressEvent(QKeyEvent* event) override;
};
