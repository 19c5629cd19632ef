#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>
#include <optional>

namespace valgard {

// The numeric edit field of every number in the editor. With NumOnly on it
// filters typed characters, shows decimal or hexadecimal, keeps its text in
// [Min, Max] after every change (the range is in force only when Max > Min),
// and steps by Up/Down and the mouse wheel. Pages read and write value(),
// never the text.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    bool asHex() const { return asHex_; }
    // A hexadecimal field says so: a small "hex" inside its left edge (the
    // digits stand on the right) and in its accessible description.
    void setAsHex(bool on);
    bool numOnly() const { return numOnly_; }
    void setNumOnly(bool on);
    std::int32_t max() const { return max_; }
    void setMax(std::int32_t v) { max_ = v; }
    std::int32_t min() const { return min_; }
    void setMin(std::int32_t v) { min_ = v; }

    // 0 unless NumOnly; empty, malformed or out-of-range text reads 0.
    std::int32_t value() const;
    // Ignored unless NumOnly; clamped when the range is in force.
    void setValue(std::int32_t v);

    // Hexadecimal digit count: the least n in 1..7 with v < 16^n, else 8
    // (also for negative numbers, shown as their 32-bit pattern).
    static int hexDigits(std::int32_t v);
    static QString format(std::int32_t v, bool hex);
    static std::int32_t parse(const QString& text, bool hex);
    // The number a well-formed text stands for (decimal with a sign, or hex
    // digits), held at 2^40 and -2^40 when larger; none for other text.
    static std::optional<std::int64_t> parseWide(const QString& text, bool hex);

signals:
    // After every change of the text, once the clamp has run.
    void changed();
    // Every key press except Up/Down while NumOnly is on.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Pasting, by the context menu or the middle button, goes through the
    // same filter as typing.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool rangeInForce() const { return max_ > min_; }
    void step(int direction);
    void onTextChanged();
    // The character a typed ch enters, or none when the filter drops it.
    std::optional<QChar> filterChar(QChar ch) const;
    void pasteFiltered(QClipboard::Mode mode);
    bool showsHexMark() const { return asHex_ && numOnly_; }
    QFont hexMarkFont() const;
    // Keeps the typed text clear of the hex mark.
    void updateHexMark();

    bool asHex_ = false;
    bool numOnly_ = false;
    std::int32_t max_ = 0;
    std::int32_t min_ = 0;
    bool clamping_ = false;
};

} // namespace valgard
