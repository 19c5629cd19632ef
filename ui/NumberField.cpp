#include "ui/NumberField.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>

#include <algorithm>

namespace valgard {

NumberField::NumberField(QWidget* parent) : QLineEdit(parent)
{
    // textChanged fires for typing, pasting, dropping and setText alike, so
    // the clamp sees every change. It runs synchronously inside the event
    // that made the change, before any repaint is processed, so a text that
    // the clamp replaces is never painted.
    connect(this, &QLineEdit::textChanged, this, &NumberField::onTextChanged);
    // A file dragged over the field goes on to the window, which opens it;
    // a field that took drops would swallow it and show the path as text.
    setAcceptDrops(false);
}

namespace {

// What a hexadecimal field shows inside its left edge.
constexpr const char* kHexMark = QT_TRANSLATE_NOOP("valgard::NumberField", "16進");

} // namespace

void NumberField::setAsHex(bool on)
{
    asHex_ = on;
    updateHexMark();
}

QFont NumberField::hexMarkFont() const
{
    QFont small = font();
    small.setPixelSize(std::max(7, QFontInfo(font()).pixelSize() * 3 / 4));
    return small;
}

void NumberField::updateHexMark()
{
    const QString mark = tr(kHexMark);
    setAccessibleDescription(showsHexMark() ? tr("16進数") : QString());
    const int width = showsHexMark() ? QFontMetrics(hexMarkFont()).horizontalAdvance(mark) + 2 : 0;
    setTextMargins(width, 0, 0, 0);
    update();
}

void NumberField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        updateHexMark();
}

void NumberField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!showsHexMark())
        return;
    QPainter painter(this);
    painter.setFont(hexMarkFont());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    painter.drawText(inside.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tr(kHexMark));
}

void NumberField::setNumOnly(bool on)
{
    if (on == numOnly_)
        return;
    numOnly_ = on;
    updateHexMark();
    // An input method would insert composed text past the character filter.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    setInputMethodHints(on ? Qt::ImhPreferNumbers : Qt::ImhNone);
    setText(on ? QStringLiteral("0") : QString());
}

std::int32_t NumberField::value() const
{
    return numOnly_ ? parse(text(), asHex_) : 0;
}

void NumberField::setValue(std::int32_t v)
{
    if (!numOnly_)
        return;
    if (rangeInForce())
        v = v > max_ ? max_ : (v < min_ ? min_ : v);
    setText(format(v, asHex_));
}

int NumberField::hexDigits(std::int32_t v)
{
    if (v < 0)
        return 8;
    int n = 1;
    std::int64_t limit = 16;
    while (n < 8 && v >= limit) {
        ++n;
        limit *= 16;
    }
    return n;
}

QString NumberField::format(std::int32_t v, bool hex)
{
    if (!hex)
        return QString::number(v);
    return QString::number(static_cast<std::uint32_t>(v), 16).toUpper().rightJustified(hexDigits(v), QLatin1Char('0'));
}

std::optional<std::int64_t> NumberField::parseWide(const QString& text, bool hex)
{
    qsizetype i = 0;
    const bool negative = !hex && text.startsWith(QLatin1Char('-'));
    if (!hex && (negative || text.startsWith(QLatin1Char('+'))))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // Far past any 32-bit value, and far from overflowing 64 bits.
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    std::int64_t acc = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        if (digit < 0)
            return std::nullopt;
        acc = std::min(acc * (hex ? 16 : 10) + digit, kCap);
    }
    return negative ? -acc : acc;
}

std::int32_t NumberField::parse(const QString& text, bool hex)
{
    const auto wide = parseWide(text, hex);
    if (!wide)
        return 0;
    if (hex) // up to 32 bits; FFFFFFFF reads as -1, the pattern a negative value shows
        return *wide > 0xFFFFFFFF ? 0 : static_cast<std::int32_t>(static_cast<std::uint32_t>(*wide));
    return *wide < INT32_MIN || *wide > INT32_MAX ? 0 : static_cast<std::int32_t>(*wide);
}

void NumberField::step(int direction)
{
    const std::int32_t v = value();
    if (rangeInForce() && (direction > 0 ? v >= max_ : v <= min_))
        return;
    // Without a range the step wraps in 32 bits, as the hexadecimal view does.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(direction));
    setText(format(next, asHex_));
}

void NumberField::onTextChanged()
{
    if (clamping_)
        return;
    if (numOnly_ && rangeInForce()) {
        clamping_ = true;
        // Clamped as the number the text stands for: a pasted run of digits
        // too long for 32 bits (whose value reads 0) shows the bound it
        // passed, as typing past Max shows Max, and so do eight hex digits
        // from 80000000 on in a field that holds no negative value (they
        // read as a negative pattern).
        const auto wide = parseWide(text(), asHex_);
        const std::int64_t v = wide && !(asHex_ && min_ < 0) ? *wide : value();
        if (v > max_)
            setText(format(max_, asHex_));
        else if (v < min_)
            setText(format(min_, asHex_));
        clamping_ = false;
    }
    emit changed();
}

namespace {

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z: the editor's undo and redo.
bool IsHistoryKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    return (ctrl && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) || event->matches(QKeySequence::Undo)
           || event->matches(QKeySequence::Redo);
}

} // namespace

bool NumberField::event(QEvent* event)
{
    // Undo and redo reach the window's history, not the field's own text
    // undo: the field leaves these keys to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && IsHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (IsHistoryKey(event)) {
        event->ignore();
        return;
    }
    if (numOnly_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        step(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    emit keyDown(key, event->modifiers());
    // Ctrl+V and Shift+Insert paste like the context menu, through the
    // filter; select all, copy and cut are the edit field's own. Ctrl+V and
    // Ctrl+A arrive as characters with Ctrl, which the filter below drops.
    if (numOnly_ && event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFiltered(QClipboard::Clipboard);
        return;
    }
    if (numOnly_ && (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)
                     || event->matches(QKeySequence::Cut))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!numOnly_ || key >= Qt::Key_Escape) {
        // Keys without a character (Backspace, Delete, the cursor keys,
        // Return for the dialog) work as in any edit field.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // A character typed with Ctrl, Alt or Meta is a shortcut; it has no
    // effect here, like any other character the filter drops.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const QString text = event->text();
    if (text.size() != 1)
        return;
    const auto entered = filterChar(text.at(0));
    if (!entered)
        return;
    if (*entered == text.at(0)) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent upper(event->type(), key, event->modifiers(), QString(*entered), event->isAutoRepeat(),
                        event->count());
        QLineEdit::keyPressEvent(&upper);
    }
}

std::optional<QChar> NumberField::filterChar(QChar ch) const
{
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return ch;
    if (asHex_ && ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))
        return ch;
    if (asHex_ && ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))
        return ch.toUpper();
    return std::nullopt;
}

void NumberField::pasteFiltered(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    // Full-width digits and letters, as Japanese text often holds them,
    // count as the plain ones; everything else the filter drops.
    const QString pasted = QGuiApplication::clipboard()->text(mode).normalized(QString::NormalizationForm_KC);
    QString kept;
    for (const QChar ch : pasted)
        if (const auto entered = filterChar(ch))
            kept += *entered;
    if (!kept.isEmpty())
        insert(kept);
}

void NumberField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's menu names its paste item only by its caption, in Qt's own
    // catalogue (the context is no literal: the text is not ours to translate).
    static constexpr const char* qtLineEditContext = "QLineEdit";
    const QString pasteCaption = QCoreApplication::translate(qtLineEditContext, "&Paste");
    for (QAction* action : menu->actions()) {
        if (!numOnly_ || !action->text().startsWith(pasteCaption))
            continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        QObject::disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteFiltered(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void NumberField::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection of other programs (X11).
    if (numOnly_ && event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (rect().contains(event->position().toPoint()))
            pasteFiltered(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberField::wheelEvent(QWheelEvent* event)
{
    // Taken whatever the mode, so a wheel over the field never scrolls the
    // window behind it; one step per event, whatever distance it reports.
    event->accept();
    if (!numOnly_)
        return;
    const int dy = event->angleDelta().y();
    if (dy != 0)
        step(dy > 0 ? 1 : -1);
}

void NumberField::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace valgard
