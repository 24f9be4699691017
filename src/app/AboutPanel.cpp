/*
 * Lays out the about panel: title image, version, build, a link and a close button. The
 * constructor takes the version from the application object, so that must be set before a panel is
 * made. The link leads to the installed user guide and is opened by the panel's own handler, while
 * closing is only requested by a signal that the panel's host must act on.
 */
#include "app/AboutPanel.h"

#include "app/UserManual.h"
#include "widgets/ImageCatalog.h"
#include "widgets/LinkLabel.h"
#include "widgets/WarningBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutPanel::AboutPanel(QWidget *parent)
    : QWidget(parent), m_versionNumberTextCtl(new QLabel(this)),
      m_buildNumberTextCtl(new QLabel(this)), m_linkField(new LinkLabel(this)),
      m_closeButton(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("AboutVC"));
    auto *title = new QLabel(this);
    // The device pixel ratio asks for an image dense enough for the screen: at a ratio of 2, up to
    // 634 by 80 pixels shown at 317 by 40.
    title->setPixmap(ImageCatalog::icon(QStringLiteral("TitleImage"))
                         .pixmap(QSize(317, 40), devicePixelRatioF()));
    title->setAlignment(Qt::AlignCenter);

    // There is one version number; the build label repeats it with the build's Qt.
    const QString version = QApplication::applicationVersion();
    m_versionNumberTextCtl->setObjectName(QStringLiteral("versionNumberTextCtl"));
    m_versionNumberTextCtl->setText(tr("Version %1").arg(version));
    m_versionNumberTextCtl->setAlignment(Qt::AlignCenter);
    m_buildNumberTextCtl->setObjectName(QStringLiteral("buildNumberTextCtl"));
    // Both values go into one arg() call, so a percent sign in the version cannot be taken for the
    // second place marker.
    m_buildNumberTextCtl->setText(
        tr("Build %1 (Qt %2)").arg(version, QLatin1String(QT_VERSION_STR)));
    m_buildNumberTextCtl->setAlignment(Qt::AlignCenter);
    QPalette grey = m_buildNumberTextCtl->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    m_buildNumberTextCtl->setPalette(grey);

    m_linkField->setObjectName(QStringLiteral("linkField"));
    m_linkField->setAlignment(Qt::AlignCenter);
    setHyperlinkWithTextField(m_linkField);
    // The link is the guide's; opening it says why when it cannot.
    connect(m_linkField, &QLabel::linkActivated, this, [this] {
        if (const std::optional<QString> failed = UserManual::open())
            WarningBox::open(this, *failed);
    });

    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &AboutPanel::closeRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addSpacing(4);
    layout->addWidget(m_versionNumberTextCtl);
    layout->addWidget(m_buildNumberTextCtl);
    layout->addWidget(m_linkField);
    layout->addSpacing(6);
    layout->addWidget(m_closeButton, 0, Qt::AlignHCenter);
}

void AboutPanel::setHyperlinkWithTextField(QLabel *field)
{
    field->setTextFormat(Qt::RichText);
    field->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // QLabel emits linkActivated only while it does not open links itself; with true here, the
    // handler connected in the constructor would not run.
    field->setOpenExternalLinks(false);
    // There is no web page to name: the link opens the guide installed with the program.
    const QUrl manual = UserManual::url();
    // With no guide to point to, the whole field is hidden rather than left as a dead link.
    field->setVisible(!manual.isEmpty());
    // The URL is percent-encoded first and HTML-escaped second, so an ampersand in it becomes
    // &amp; inside the attribute. Filling both markers in one call keeps an encoded space, %20,
    // from being read as a marker.
    field->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(manual.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                            tr("Stowbook User Guide").toHtmlEscaped()));
}
