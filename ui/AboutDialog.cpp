/*
 * Builds the about box: a vertical layout of two bold title labels, a grid of caption and value
 * labels filled from a fixed table, and a centred OK button that accepts the dialog. Every label
 * gets an object name and a pixel font size through one helper, and the dialog takes a fixed size
 * no smaller than its layout needs.
 */
#include "ui/AboutDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valgard {

namespace {

// The label is parented to the widget passed in, which deletes it; the size is set in pixels, so
// it does not follow the screen's dots per inch.
QLabel* label(QWidget* parent, const char* name, const QString& text, int pixelSize, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(tr("バージョン情報"));
    // A dialog frame with a caption and no caption buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(343, 114);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(label(this, "LabelTitle1", QStringLiteral("Valgard"), 21, true));
    layout->addWidget(label(this, "LabelTitle2", tr("セーブデータ改造ツール"), 21, true));
    layout->addSpacing(12);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(0);
    struct Row {
        const char* name;
        const char* caption;
        const char* value;
        bool bold;
    };
    static constexpr Row table[] = {
        {"Version", "Version", "1.20", false},
        {"LastUpdate", "LastUpdate", "2009/04/12", false},
        {"Product", "Product", "2007/12/03", false},
        {"Author", "Author", "Valgard editor contributors", true},
    };
    int r = 0;
    for (const Row& row : table) {
        // The labels of a row are named Label and Value followed by the row's name, e.g.
        // LabelVersion and ValueVersion.
        const QByteArray captionName = QByteArray("Label") + row.name;
        const QByteArray valueName = QByteArray("Value") + row.name;
        rows->addWidget(label(this, captionName.constData(), QString::fromUtf8(row.caption), 12, row.bold), r, 0);
        rows->addWidget(label(this, valueName.constData(), QString::fromUtf8(row.value), 12, row.bold), r, 1);
        rows->setRowMinimumHeight(r, 16);
        ++r;
    }
    // Only the value column stretches, so the captions keep their natural width.
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);
    layout->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK also responds to the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // 297 x 273 at the standard metrics; never smaller than the texts need.
    const QSize wanted(297, 273);
    setFixedSize(wanted.expandedTo(layout->sizeHint()));
}

} // namespace valgard
