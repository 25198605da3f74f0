/*
 * Holds the one installed MainServices pointer. mainServices() answers with a static do-nothing
 * implementation while none is installed, and setMainServices(nullptr) goes back to it.
 */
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
