#include "ui/Controls.h"

#include "ui/NumberField.h"
#include "vocab/VocabTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace valgard {

namespace {

// Swallows presses on a list's viewport that hit no entry: the view would
// clear its selection there.
class EmptySpacePressFilter : public QObject {
public:
    explicit EmptySpacePressFilter(QListWidget* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return !list_->indexAt(at).isValid();
    }

private:
    QListWidget* list_;
};

} // namespace

QString qtText(std::string_view text)
{
    // The blank entry is the one catalogue text that is the interface's own
    // word: English lists read "(empty)".
    static constexpr const char* blank = QT_TRANSLATE_NOOP("valgard::CatalogueText", "（空白）");
    static_assert(BlankText == std::string_view(blank));
    if (text == BlankText)
        return QCoreApplication::translate("valgard::CatalogueText", blank);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void nameByCaption(QLabel* caption, QWidget* control)
{
    caption->setBuddy(control);
    if (qobject_cast<QAbstractItemView*>(control))
        control->setAccessibleName(caption->text());
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!geometry.isNull())
        button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

NumberField* makeNumberField(QWidget* parent, const QString& name, std::int32_t max, const QRect& geometry)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    if (!geometry.isNull())
        field->setGeometry(geometry);
    field->setAlignment(Qt::AlignRight);
    field->setNumOnly(true);
    field->setMin(0);
    field->setMax(max);
    return field;
}

void setListCells(QListWidget* list, const QSize& cell)
{
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setUniformItemSizes(true);
    list->setSpacing(0);
    list->setGridSize(cell);
    // An entry as tall as its grid cell: the view lays out by the grid but
    // hit-tests by the entry's own size.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint(cell);
    list->viewport()->installEventFilter(new EmptySpacePressFilter(list));
}

namespace {

// A cross in a round field of the placeholder text's colour, drawn at every
// paint: at any size and pixel ratio, in the palette of the moment (a dark
// theme, a light one).
class ClearIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QGuiApplication::palette();
        const auto group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const QRectF area(rect);
        const qreal side = std::min(area.width(), area.height());
        const QRectF disc(area.center() - QPointF(side, side) * 0.375, QSizeF(side, side) * 0.75);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette.color(group, QPalette::PlaceholderText));
        painter->drawEllipse(disc);
        painter->setPen(QPen(palette.color(group, QPalette::Base), side / 10.0, Qt::SolidLine, Qt::RoundCap));
        const QRectF cross = disc.marginsRemoved(QMarginsF(1, 1, 1, 1) * (disc.width() * 0.3));
        painter->drawLine(cross.topLeft(), cross.bottomRight());
        painter->drawLine(cross.bottomLeft(), cross.topRight());
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new ClearIconEngine; }
};

} // namespace

void addClearButton(QLineEdit* field, const QString& name)
{
    QAction* clear = field->addAction(QIcon(new ClearIconEngine), QLineEdit::TrailingPosition);
    clear->setObjectName(name);
    clear->setVisible(!field->text().isEmpty());
    QObject::connect(field, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    QObject::connect(clear, &QAction::triggered, field, [field] {
        field->selectAll();
        field->del();
    });
}

} // namespace valgard
