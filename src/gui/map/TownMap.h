#pragma once

#include "formats/TableFile.h"
#include "gui/UiTexts.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class DistanceTableModel;
class MapTownsItem;
class QAction;
class QGraphicsScene;
class QLabel;
class QPushButton;
class TableEdits;

// The map's view: a light grid with its coordinates, wheel zoom, panning with the middle button
// or the scroll bars. A click on empty ground asks for a town there; a drag from empty ground
// selects the towns it covers.
class TownMapView : public QGraphicsView {
    Q_OBJECT

public:
    explicit TownMapView(QGraphicsScene* scene, QWidget* parent = nullptr);

    void scaleView(qreal factor);
    // The grid's step in map units, a 1, 2 or 5 times a power of ten.
    qreal gridStep() const;
    // How finely a town put down by the mouse is placed: a power of ten near one pixel.
    qreal placementStep() const;

    // A large map's towns, drawn as one item (none: an item each). The view then picks, selects
    // and carries the towns itself; `movable`: whether a drag carries them.
    void setLargeMap(MapTownsItem* towns, bool movable);
    MapTownsItem* largeMap() const { return m_largeMap; }
    // The town within a click of this point of the viewport, or of the scene; -1 for none.
    int townAt(QPoint viewPoint) const;
    int townAtScene(QPointF scenePoint) const;

signals:
    void emptyGroundClicked(QPointF scenePoint);
    void townDoubleClicked(QPointF scenePoint);
    void mouseReleased();
    void deleteRequested();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    MapTownsItem* m_largeMap = nullptr;
    bool m_largeMapMovable = false;
    // A press on a town of the large map: a drag from there carries the selected towns.
    bool m_carrying = false;
    QPointF m_carriedFrom;
    QPoint m_pressPosition;
    bool m_pressOnEmptyGround = false;
    bool m_panning = false;
    QPoint m_panFrom;
};

// «Карта городов»: the towns of the table where they lie. On a map table (EUC_2D, CEIL_2D, ATT,
// ...) the towns are added, moved, renamed and removed here and the table follows at once; a
// table of typed distances or of GEO coordinates is only shown, and the note above says why.
class TownMap : public QWidget {
    Q_OBJECT

public:
    // New maps are EUC_2D in a square of this side, y upwards.
    static constexpr int randomMapSide = 1000;
    // A map of more towns draws them all as one MapTownsItem, not an item each.
    static constexpr int largestMapOfItems = 1000;

    // `seed` gives the random towns' seed.
    TownMap(DistanceTableModel& table, TableEdits& edits, std::function<std::uint64_t()> seed,
        QWidget* parent = nullptr);

    TownMapView* view() const { return m_view; }
    QGraphicsScene* scene() const { return m_scene; }
    // Whether a click, a drag or a command here changes the table.
    bool isEditable() const;
    // Off while a run goes on.
    void setEditingLocked(bool locked);
    QString noteText() const;

    // Where a town of the table stands in the scene, and back (y upwards on the map, GEO with
    // longitude across).
    QPointF scenePoint(const UZadacha::TownPoint& point) const;
    UZadacha::TownPoint mapPoint(QPointF scenePoint) const;

    // The commands, as the mouse and the buttons give them.
    void addTownAt(QPointF scenePoint);
    void removeSelectedTowns();
    void renameTown(int town);
    void placeRandomTowns(int count);
    void clearMap();
    // Puts the whole map in sight.
    void fitMap();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A line kept so that it can be said again in another language.
    void showStatus(std::function<QString()> text);
    void createControls();
    void connectSignals();
    void rebuild();
    void updateNote();
    void commitMovedTowns();
    void renameTownAt(QPointF scenePoint);
    void askRandomTowns();
    // The map table keeps its rule; a new map measures as EUC_2D.
    UZadacha::EdgeWeightType newMapType() const;
    bool tableIsBlank() const;
    QList<int> selectedTowns() const;

    DistanceTableModel& m_table;
    TableEdits& m_edits;
    std::function<std::uint64_t()> m_seed;
    QGraphicsScene* m_scene;
    TownMapView* m_view = nullptr;
    QLabel* m_note = nullptr;
    // What the last command did, when it is worth a word: «Ctrl+Z вернёт 12 городов».
    QLabel* m_status = nullptr;
    std::function<QString()> m_statusText;
    UiTexts m_texts { staticMetaObject };
    QPushButton* m_randomTowns = nullptr;
    QPushButton* m_clear = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_rename = nullptr;
    bool m_locked = false;
    bool m_stale = true;
    // How many towns the scene showed when last built: a selection outlives a rebuild of as many.
    int m_shownTowns = -1;
    bool m_fitted = false;
    // The town the last click put down: the second click of a double click must not rename it.
    int m_justAdded = -1;
    QElapsedTimer m_sinceAdded;
};
