/*
 * Builds a setup page that shows only its title label at a fixed spot. The form name, parent and
 * nav-strip flag go to PageForm, and the params flag and unload policy are kept for the header's
 * overrides.
 */
#include "common/placeholderpage.h"

#include "model/globals.h"

#include <QLabel>

PlaceholderPage::PlaceholderPage(const QString& formName, const QString& title, QWidget* parent, bool holdsParams,
                                 UnloadPolicy policy, bool hasNavStrip)
    : PageForm(formName, parent, hasNavStrip), m_holdsParams(holdsParams), m_policy(policy)
{
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->move(16, 16);
    m_title->resize(480, 24);
}

// Loading has no controls to fill, so the result rests only on gParams.Count.
bool PlaceholderPage::DoLoadFormValues() { return gParams.Count > 0; }
