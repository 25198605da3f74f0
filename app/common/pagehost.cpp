/*
 * Keeps the installed window host in a file-local pointer and falls back to a do-nothing host, so
 * pageHost() can be called without a null check before setPageHost runs or after it is given null.
 * The fallback's tree holds no node, so tree rules applied to OptionTree() find nothing to anchor
 * on.
 */
#include "common/pagehost.h"

#include "common/mainservices.h"
#include "common/treenodes.h"

namespace {
// A tree that holds no node: every rule finds no anchor and adds nothing.
class NoNodes final : public NodeStore {
public:
    QString KeyAfter(const QString&) const override { return {}; }
    bool Exists(const QString&) const override { return false; }
    void Remove(const QString&) override {}
    void AddAfter(const QString&, const QString&, const QString&) override {}
};

class NullPageHost final : public PageHost {
public:
    void NavigateNext() override {}
    void NavigatePrevious() override {}
    void ShowPage(const QString&) override {}
    NodeStore& OptionTree() override { return m_nodes; }
    void UpdateOptionTree() override {}
    QString SelectedTreeKey() const override { return {}; }
    bool IsAdvancedMode() const override { return false; }
    void SetItemEnable(bool) override {}
    void SetMenuItemEnabled(const QString&, bool) override {}
    QWidget* PageArea() const override { return nullptr; }

private:
    NoNodes m_nodes;
};
NullPageHost gNullHost;
PageHost* gHost = nullptr;
} // namespace

PageHost* pageHost() { return gHost ? gHost : &gNullHost; }
void setPageHost(PageHost* host) { gHost = host; }

// Dereferences what mainServices() returns, so that must be set before a page calls this.
MainServices& PageHost::StatusStrip() const { return *mainServices(); }
