#include "common/mainservices.h"

namespace {
class NullMainServices final : public MainServices {
public:
    void SetTransferStatus(const QString&, bool) override {}
    void SetProgress(int) override {}
    void SetProgressLook(int) override {}
    void TurnOnFlashLED(int) override {}
    void SetBusy(bool) override {}
    void SetToolbarEnabled(bool) override {}
    QString CurrentPageName() const override { return {}; }
    bool TreeNodeSelected() const override { return false; }
    QString SelectedTreeKey() const override { return {}; }
    void ShowPage(const QString&) override {}
    void RefreshAll() override {}
    void UpdateOptionTree() override {}
    void LoadCurrentPageValues() override {}
    void SaveCurrentPageValues() override {}
    bool IsAdvancedMode() const override { return false; }
    void ScanMonitorUpdateParam(const QString&, const QString&) override {}
};

NullMainServices gNullServices;
MainServices* gServices = nullptr;
} // namespace

MainServices* mainServices()
{
    return gServices ? gServices : &gNullServices;
}

void setMainServices(MainServices* services)
{
    gServices = services;
}
