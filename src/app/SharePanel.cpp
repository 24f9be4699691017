/*
 * Lays out a preview of the share text beside an image, with a column of service buttons below.
 * The panel performs no service itself: a click emits serviceChosen() and the receiver acts on it.
 * The buttons are kept in the order of the Service enum, which serviceButton() depends on.
 */
#include "app/SharePanel.h"

#include "app/ProductInfo.h"
#include "widgets/ImageCatalog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

SharePanel::SharePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SharePickerVC"));
    auto *image = new QLabel(this);
    // The size is in logical pixels: at a device pixel ratio of 2 the icon is asked for 96 by 96
    // real pixels and stays sharp.
    image->setPixmap(ImageCatalog::icon(QStringLiteral("ShareImage"))
                         .pixmap(QSize(48, 48), devicePixelRatioF()));
    auto *text = new QLabel(ProductInfo::shareText(), this);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *preview = new QHBoxLayout;
    preview->setSpacing(10);
    preview->addWidget(image, 0, Qt::AlignTop);
    preview->addWidget(text, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->setSpacing(2);
    layout->addLayout(preview);
    layout->addSpacing(6);

    struct Entry
    {
        Service service;
        const char *image;
        QString title;
    };
    // Keep this in the order of the enum, since the position here becomes the index in m_buttons.
    const Entry entries[] = {
        {SendByEmail, "MailN", tr("E-mail")},
        {CopyToClipboard, "CopyN", tr("Copy")},
        {ReportAnIssue, "BugN", tr("Report an Issue ...")},
        {FeatureRequest, "EmailN", tr("Feature request")},
    };
    for (const Entry &entry : entries) {
        if (entry.service == ReportAnIssue) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            layout->addWidget(line);
        }
        auto *button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setIcon(ImageCatalog::icon(QLatin1String(entry.image)));
        button->setIconSize(QSize(20, 20));
        button->setText(entry.title);
        // A tool button is fixed in width by default; expanding makes the whole row clickable.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const Service service = entry.service;
        connect(button, &QToolButton::clicked, this,
                [this, service] { emit serviceChosen(service); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    setMinimumWidth(280);
}

// Uses the enum value as index, so ReportAnIssue (2) gives the third button. A value outside the
// list gives null.
QToolButton *SharePanel::serviceButton(Service service) const
{
    return m_buttons.value(int(service));
}
