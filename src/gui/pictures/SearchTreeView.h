#pragma once

#include "core/SearchInterfaces.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QLabel;
class QPushButton;

// «Дерево поиска»: the search tree of an exact method, top-down, one box per node with its
// decision and its bound (a leaf's tour length); the current node highlighted, cut nodes grey
// with their reason in the tooltip, the leaf of the best tour marked, the colours told by a
// legend under the picture. It grows node by node under a stepped run and shows the kept nodes
// after a straight one; zoomable, saved as a picture.
//
// A node numbered 0 is a child a branching made that the search has not taken yet: drawn light,
// it gives way to the node that comes with the same parent and decision. The nodes without a
// parent after the root are those of the choice of the first shortest tour, gathered under a
// box of their own, «Выбор первого кратчайшего».
class SearchTreeView : public QWidget {
    Q_OBJECT

public:
    // Nodes drawn at most; past them a line says how many more there were.
    static constexpr qsizetype largestTree = 2000;

    explicit SearchTreeView(QWidget* parent = nullptr);

    // A new run: no nodes; `arcs` names decisions as Little's method does, «(5, 2)» and
    // «не (5, 2)», else as edges, «5–2» and «не 5–2».
    void clear(bool arcs);
    // The table's town names, from town 1, for the tooltips; a name that is only its number
    // adds nothing.
    void setTownNames(const QStringList& names);
    void addNodes(const QList<UZadacha::SearchTreeNode>& nodes);
    void setCurrent(quint64 number);
    // After a run: its kept nodes when none came as steps, `total` of them in all, and the mark
    // on the leaf of the best tour.
    void finish(const std::vector<UZadacha::SearchTreeNode>& kept, quint64 total);

    // The nodes taken, and the children not taken yet.
    qsizetype nodeCount() const { return m_indexOf.size(); }
    qsizetype waitingCount() const { return m_waitingAt.size(); }
    // Its tooltip, the same words as its box: «не (5, 2), граница 41», and the names of the
    // decision's towns on a line of their own.
    QString nodeToolTip(quint64 number) const;
    // The tooltip of the child `parent` made by `decision` that waits to be taken, empty when
    // none does.
    QString waitingToolTip(
        quint64 parent, std::array<std::int32_t, 2> decision, bool excluded) const;
    QGraphicsScene* scene() const { return m_scene; }
    QGraphicsView* view() const;
    // PNG or SVG by the file's extension; throws CommandError on failure.
    void savePicture(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    // A tree drawn while the dock was hidden fits its view once the dock shows it.
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    // A node's box: its decision, and its bound under it.
    enum class Kind {
        node,
        // Made by a branching, not taken yet.
        waiting,
        // The title over the choice of the first shortest tour.
        choiceTitle,
    };
    struct Placed {
        UZadacha::SearchTreeNode node;
        Kind kind = Kind::node;
        int depth = 0;
        QList<qsizetype> children;
        QGraphicsRectItem* box = nullptr;
    };
    void showBoxText(const Placed& placed) const;
    // Where the node goes: a waiting child's place, or a new box under its parent.
    void place(const UZadacha::SearchTreeNode& node);
    qsizetype addBox(const UZadacha::SearchTreeNode& node, Kind kind, qsizetype parent);
    static QString waitingKey(quint64 parent, std::array<std::int32_t, 2> decision, bool excluded);

    QString decisionText(const UZadacha::SearchTreeNode& node) const;
    QString toolTipOf(const Placed& placed) const;
    QString townNamesText(const UZadacha::SearchTreeNode& node) const;
    void paintNode(const Placed& placed);
    void layOut();
    void showCount();
    // The whole tree in the view, never larger than its own size and no smaller than the least
    // zoom; waits for a view that has its size.
    void fitTree();
    void askAndSavePicture();

    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    QLabel* m_count;
    QLabel* m_legend;
    QPushButton* m_savePicture;
    QList<Placed> m_nodes;
    QHash<quint64, qsizetype> m_indexOf;
    QHash<QString, qsizetype> m_waitingAt;
    qsizetype m_choiceTitle = -1;
    QStringList m_townNames;
    // Nodes the tree has no room for, or the run kept no more of.
    bool m_cutShort = false;
    bool m_fitPending = false;
    quint64 m_total = 0;
    quint64 m_current = 0;
    quint64 m_bestLeaf = 0;
    bool m_arcs = true;
};
