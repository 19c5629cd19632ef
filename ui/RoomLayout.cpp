/*
 * Each widget's geometry is recorded when it is added, and apply recomputes every widget from that
 * base each time, so repeated calls never add up. addRest should follow the explicit add calls,
 * since it fixes only widgets not yet recorded.
 */
#include "ui/RoomLayout.h"

#include <QWidget>

#include <algorithm>

namespace valgard {

void RoomLayout::add(QWidget* widget, unsigned follow) { placed_.push_back({widget, widget->geometry(), follow}); }

void RoomLayout::addRest(QWidget& parent)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool added = std::any_of(placed_.begin(), placed_.end(), [child](const Placed& p) { return p.widget == child; });
        // Child windows keep their own placement.
        if (!added && !child->isWindow())
            add(child);
    }
}

void RoomLayout::apply(QPoint shift, QSize room) const
{
    for (const Placed& p : placed_) {
        QRect r = p.base.translated(shift);
        // Example: follow Right|Taller with room (100, 50) moves the widget 100 right and makes it
        // 50 taller, at the same width.
        r.translate(p.follow & Right ? room.width() : 0, p.follow & Down ? room.height() : 0);
        r.setSize(p.base.size() + QSize(p.follow & Wider ? room.width() : 0, p.follow & Taller ? room.height() : 0));
        p.widget->setGeometry(r);
    }
}

} // namespace valgard
