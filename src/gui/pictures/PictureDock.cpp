#include "PictureDock.h"

#include <QKeyEvent>
#include <QMainWindow>

PictureDock::PictureDock(QWidget* picture, const QString& name, QMainWindow* window)
    : QDockWidget(picture->windowTitle(), window)
{
    setObjectName(name);
    // The log keeps the bottom's full width.
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::TopDockWidgetArea);
    setWidget(picture);
    // The route picture puts the route's length in its title.
    connect(picture, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

void PictureDock::bringUp()
{
    show();
    raise();
    if (isFloating())
        activateWindow();
}

void PictureDock::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isFloating()) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}
