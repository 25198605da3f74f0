/*
 * Draws the start picture in code and shows it as the page's only content, centred above the
 * navigation strip on each resize. On activation Previous and Reset are disabled, and Next sends
 * the page host to the "Connect" page.
 */
#include "pages/frmstart.h"

#include "common/pagehost.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int kPictureWidth = 515;
constexpr int kPictureHeight = 375;

QPixmap StartPicture()
{
    QPixmap pm(kPictureWidth, kPictureHeight);
    QPainter p(&pm);
    // The gradient runs from top to bottom: the first colour at y 0, the second at the picture's
    // bottom edge.
    QLinearGradient g(0, 0, 0, kPictureHeight);
    g.setColorAt(0, QColor(0, 51, 102));
    g.setColorAt(1, QColor(0, 102, 153));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont big = p.font();
    big.setPointSize(36);
    big.setBold(true);
    p.setFont(big);
    // The name sits 40 pixels above the centre because its rectangle loses 80 pixels at the
    // bottom. The tagline's rectangle loses 120 pixels at the top, so the tagline sits 60 pixels
    // below the centre.
    p.drawText(pm.rect().adjusted(0, 0, 0, -80), Qt::AlignCenter, QStringLiteral("Quorin"));
    QFont small = p.font();
    small.setPointSize(12);
    small.setBold(false);
    p.setFont(small);
    p.drawText(pm.rect().adjusted(0, 120, 0, 0), Qt::AlignCenter,
               QStringLiteral("Setup program for Ovrin series of bar code readers"));
    return pm;
}
} // namespace

frmStart::frmStart(QWidget* parent)
    : TitledPage(staticMetaObject, QStringLiteral("Quorin"), parent)
{
    m_title->hide();
    imgStart = new QLabel(this);
    imgStart->setObjectName(QStringLiteral("imgStart"));
    imgStart->setPixmap(StartPicture());
    imgStart->resize(kPictureWidth, kPictureHeight);
}

void frmStart::OnActivate()
{
    cmdPrevious->setEnabled(false);
    cmdReset->setEnabled(false);
}

void frmStart::NextClicked() { pageHost()->ShowPage(QStringLiteral("Connect")); }

void frmStart::resizeEvent(QResizeEvent* e)
{
    TitledPage::resizeEvent(e);
    // Centred in the area above the strip.
    const int strip = fraNavigate ? fraNavigate->height() : 0;
    // Example: a 700 by 600 page with a 50 pixel strip puts the 515 by 375 picture at (92, 87).
    imgStart->move((width() - imgStart->width()) / 2, (height() - strip - imgStart->height()) / 2);
}

QSize frmStart::ContentSize() const
{
    // The picture follows the page's size: its own size and a margin round it.
    return imgStart->size() + QSize(2 * kContentMarginPx, 2 * kContentMarginPx);
}
