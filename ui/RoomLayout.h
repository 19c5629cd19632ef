#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace valgard {

// The controls of a page placed by hand, as in the window's smallest size,
// and moved or stretched by the room a larger window gives: each control
// keeps its base rectangle and says which of its edges follow the room.
class RoomLayout {
public:
    enum Follow : unsigned {
        Fixed = 0,
        Right = 1,  // moves right by the room's width
        Down = 2,   // moves down by the room's height
        Wider = 4,  // grows by the room's width
        Taller = 8, // grows by the room's height
    };

    // widget at its geometry now, following as told.
    void add(QWidget* widget, unsigned follow = Fixed);
    // Every child widget of parent not added yet, fixed.
    void addRest(QWidget& parent);
    // Places every widget: moved by shift, then by room as each follows.
    void apply(QPoint shift, QSize room) const;

private:
    struct Placed {
        QWidget* widget;
        QRect base;
        unsigned follow;
    };
    std::vector<Placed> placed_;
};

} // namespace valgard
