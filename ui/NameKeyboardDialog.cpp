#include "ui/NameKeyboardDialog.h"

#include "ui/Controls.h"
#include "vocab/NameKey.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

namespace valgard {

namespace {

constexpr int kRows = 12;
constexpr int kColumns = 20;

QString keyName(int row, int column) { return QStringLiteral("Key_%1_%2").arg(row).arg(column); }

// A button of the window. No button is a default, so Return and Enter press
// the focused one itself, as Space does, and never close the window. A key
// of the grid (row and column above 0) moves the focus by the arrow keys to
// the nearest key that way, over the gaps, and stays at the grid's edge.
class KeyButton : public QPushButton {
public:
    KeyButton(const QString& caption, QWidget* parent, int row, int column)
        : QPushButton(caption, parent), row_(row), column_(column)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        int dRow = 0;
        int dColumn = 0;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            event->accept();
            return;
        case Qt::Key_Up: dRow = -1; break;
        case Qt::Key_Down: dRow = 1; break;
        case Qt::Key_Left: dColumn = -1; break;
        case Qt::Key_Right: dColumn = 1; break;
        default: break;
        }
        if (row_ > 0 && (dRow != 0 || dColumn != 0)) {
            for (int r = row_ + dRow, c = column_ + dColumn; r >= 1 && r <= kRows && c >= 1 && c <= kColumns;
                 r += dRow, c += dColumn) {
                if (auto* key = parentWidget()->findChild<QPushButton*>(keyName(r, c), Qt::FindDirectChildrenOnly)) {
                    key->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    int row_;
    int column_;
};

// A key at row and column of the grid, or with both 0 a button above it.
QPushButton* makeKeyButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                           int row = 0, int column = 0)
{
    auto* button = new KeyButton(caption, parent, row, column);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The largest font, no larger than the window's, in which every key caption
// fits the text area of a key without clipping.
QFont keyFont(const QPushButton& sample, const std::vector<QString>& captions)
{
    QStyleOptionButton option;
    option.initFrom(&sample);
    option.rect = QRect(0, 0, NameKeyboardDialog::KeySize, NameKeyboardDialog::KeySize);
    const QRect area = sample.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &sample);
    QFont font = sample.font();
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
            return metrics.horizontalAdvance(caption) <= area.width() && metrics.height() <= area.height();
        });
        if (fits)
            break;
    }
    return font;
}

} // namespace

NameKeyboardDialog::NameKeyboardDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("名前"));
    setFixedSize(521, 434);

    nameDisplay_ = new QLabel(this);
    nameDisplay_->setObjectName(QStringLiteral("Panel1"));
    nameDisplay_->setGeometry(8, 8, 177, 25);
    nameDisplay_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    nameDisplay_->setAlignment(Qt::AlignCenter);

    std::vector<QPushButton*> keys;
    std::vector<QString> captions;
    for (const NameKey& key : NameKeys()) {
        const QString caption = qtText(key.caption);
        auto* button = makeKeyButton(this, keyName(key.row, key.column), caption,
                                     QRect(keyLeft(key.column), keyTop(key.row), KeySize, KeySize), key.row, key.column);
        connect(button, &QPushButton::clicked, this, [this, key] { typeKey(key); });
        keys.push_back(button);
        captions.push_back(caption);
    }
    if (!keys.empty()) {
        const QFont font = keyFont(*keys.front(), captions);
        for (QPushButton* button : keys)
            button->setFont(font);
    }

    // Made after the keys: Tab runs through the keys first, starting at the
    // first one, then these three above them.
    auto* button216 = makeKeyButton(this, QStringLiteral("Button216"), tr("1文字戻る"), QRect(208, 8, 73, 25));
    auto* button217 = makeKeyButton(this, QStringLiteral("Button217"), tr("キャンセル"), QRect(352, 8, 73, 25));
    auto* button218 = makeKeyButton(this, QStringLiteral("Button218"), QStringLiteral("OK"), QRect(440, 8, 73, 25));
    connect(button216, &QPushButton::clicked, this, &NameKeyboardDialog::eraseLast);
    connect(button217, &QPushButton::clicked, this, &QDialog::reject);
    connect(button218, &QPushButton::clicked, this, &QDialog::accept);
}

int NameKeyboardDialog::keyLeft(int column)
{
    const int block = (column - 1) / 5;
    return 8 + block * (5 * 24 + 8) + (column - 1) % 5 * 24;
}

int NameKeyboardDialog::keyTop(int row) { return 40 + (row - 1) * 32; }

QString NameKeyboardDialog::displayText() const { return nameDisplay_->text(); }

void NameKeyboardDialog::typeKey(const NameKey& key)
{
    keyboard_.AddKey(key);
    nameDisplay_->setText(QString::fromStdString(keyboard_.displayText()));
}

void NameKeyboardDialog::eraseLast()
{
    keyboard_.RemoveLast();
    nameDisplay_->setText(QString::fromStdString(keyboard_.displayText()));
}

} // namespace valgard
