#include "ui/StatusHints.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace valgard {

namespace {

bool ownName(const QWidget* w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

StatusHints::StatusHints(QWidget& window, QLabel& label) : QObject(&window), window_(window), label_(label)
{
    // Moves over controls without mouse tracking reach only the
    // application's filters, so the hints listen there.
    qApp->installEventFilter(this);
}

void StatusHints::setHint(QWidget* control, const QString& hint)
{
    setHint(control, HintFunction([hint] { return hint; }));
}

void StatusHints::setHint(QWidget* control, HintFunction hint)
{
    control->setMouseTracking(true);
    hints_.insert(control, std::move(hint));
    connect(control, &QObject::destroyed, this, [this, control] { hints_.remove(control); });
}

void StatusHints::setClearsHint(QWidget* control) { setHint(control, QString()); }

QString StatusHints::text() const { return label_.text(); }

QStringList StatusHints::hintTexts() const
{
    QStringList texts;
    for (const HintFunction& hint : hints_)
        texts << hint();
    return texts;
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &window_)
        return false;
    // A move that no child took travels on to the parents; only the widget
    // it was first delivered to, the deepest one under the mouse, counts.
    const auto* move = static_cast<QMouseEvent*>(event);
    if (widget->childAt(move->position().toPoint()))
        return false;
    mouseMovedOver(widget);
    return false;
}

void StatusHints::mouseMovedOver(QWidget* target)
{
    QWidget* control = target;
    while (control && !ownName(control) && control != &window_)
        control = control->parentWidget();
    if (!control)
        return;
    const auto it = hints_.constFind(control);
    if (it != hints_.constEnd())
        label_.setText((*it)());
}

} // namespace valgard
