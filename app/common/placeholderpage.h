// A setup page whose controls are not built yet: it keeps the page contract
// (loads on activation, saves when left, its unload policy) but shows only
// its title. The page's own issue replaces the class.
#pragma once

#include "common/pageform.h"

class QLabel;

class PlaceholderPage : public PageForm {
    Q_OBJECT
public:
    PlaceholderPage(const QString& formName, const QString& title, QWidget* parent, bool holdsParams,
                    UnloadPolicy policy, bool hasNavStrip = true);

    bool HasLoadFormValues() const override { return m_holdsParams; }
    UnloadPolicy Policy() const override { return m_policy; }

protected:
    // Nothing to fill: fails only on an empty working set, as every setup page does.
    bool DoLoadFormValues() override;

    QLabel* m_title = nullptr;

private:
    bool m_holdsParams;
    UnloadPolicy m_policy;
};
