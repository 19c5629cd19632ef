#pragma once

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <QDragEnterEvent>
#include <QDropEvent>

namespace valgard::test {

// A menu item of window by its objectName; null when there is none.
inline QAction* actionNamed(QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Drags the files onto target and drops them there, as a file manager does.
// Returns whether the drop was accepted (finished with the sender).
inline bool dropFiles(QWidget& target, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace valgard::test
