/*
 * Builds a PageForm whose title is a QLabel named lblTitle, fixed at (16, 16) and sized 480 by 24.
 */
#include "common/titledpage.h"

#include <QLabel>

TitledPage::TitledPage(const QMetaObject& form, const QString& title, QWidget* parent, bool hasNavStrip)
    : PageForm(form, parent, hasNavStrip)
{
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->move(16, 16);
    m_title->resize(480, 24);
}
