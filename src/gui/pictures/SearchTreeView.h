#pragma once

#include "SearchInterfaces.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <vector>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QLabel;
class QPushButton;

// «Дерево поиска»: the search tree of Little's method or of branch and bound, top-down, one box
// per node with its decision and its bound; the current node highlighted, cut nodes grey with
// their reason in the tooltip, the leaf of the best tour marked. It grows node by node under a
// stepped run and shows the kept nodes after a straight one; zoomable, saved as a picture.
class SearchTreeView : public QWidget {
    Q_OBJECT

public:
    // Nodes drawn at most; past them a line says how many more there were.
    static constexpr qsizetype largestTree = 2000;

    explicit SearchTreeView(QWidget* parent = nullptr);

    // A new run: no nodes; `arcs` names decisions as Little's method does, «(5, 2)» and
    // «не (5, 2)», else as edges, «5–2» and «не 5–2».
    void clear(bool arcs);
    void addNodes(const QList<UZadacha::SearchTreeNode>& nodes);
    void setCurrent(quint64 number);
    // After a run: its kept nodes when none came as steps, `total` of them in all, and the mark
    // on the leaf of the best tour.
    void finish(const std::vector<UZadacha::SearchTreeNode>& kept, quint64 total);

    qsizetype nodeCount() const { return m_nodes.size(); }
    // Its tooltip, the same words as its box: «не (5, 2), граница 41».
    QString nodeToolTip(quint64 number) const;
    QGraphicsScene* scene() const { return m_scene; }
    QGraphicsView* view() const;
    // PNG or SVG by the file's extension; throws CommandError on failure.
    void savePicture(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // A node's box: its decision, and its bound under it.
    void showBoxText(QGraphicsSimpleTextItem* text, const UZadacha::SearchTreeNode& node) const;
    struct Placed {
        UZadacha::SearchTreeNode node;
        int depth = 0;
        QList<qsizetype> children;
        QGraphicsRectItem* box = nullptr;
    };

    QString decisionText(const UZadacha::SearchTreeNode& node) const;
    void paintNode(const Placed& placed);
    void layOut();
    void showCount();
    void askAndSavePicture();

    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    QLabel* m_count;
    QPushButton* m_savePicture;
    QList<Placed> m_nodes;
    QHash<quint64, qsizetype> m_indexOf;
    quint64 m_total = 0;
    quint64 m_current = 0;
    quint64 m_bestLeaf = 0;
    bool m_arcs = true;
};
