// The three loader tasks (burn, extract, boot-load) as step machines over
// the boot-loader exchanges, with their common attempt policy.
#pragma once

#include "image.h"
#include "link.h"
#include "protocol.h"

#include <functional>

namespace caldrix {

class LoaderTasks
{
public:
    struct Events
    {
        std::function<void()> taskStarted;
        std::function<void()> taskComplete;
        std::function<void(int)> progress;          // Progress, then UploadProgress
        std::function<void(int)> downloadProgress;  // DownloadProgress
    };

    explicit LoaderTasks(LoaderLink& link) : m_link(link), m_protocol(link, m_image) {}

    void setEvents(Events events) { m_events = std::move(events); }

    // Settings read by the tasks.
    int comPort = 1;
    qint32 baud = 19200;
    QString fileName;

    // Each runs the whole task; success returns, failure throws LoaderError.
    // The port is closed either way.
    void burn(int& feedbackInterval);
    void extractImage(int feedbackInterval);
    void bootload();

    // Parts of the tasks, reachable for tests.
    bool downloadImage(int feedbackInterval);
    bool burnInChunks();
    bool extractBlocks(int feedbackInterval);

    FirmwareImage& image() { return m_image; }
    BootProtocol& protocol() { return m_protocol; }
    int step() const { return m_step; }

private:
    enum class Kind { Burn, Extract, Bootload };
    void run(Kind kind, int& feedbackInterval);
    bool runStep(Kind kind, int& feedbackInterval, bool& at19200);
    static int percentOf(int block, int blocks);

    // Up to passCount passes: compare the whole-image CRCs and, while they
    // differ, check every block and repair the ones that fail, reporting
    // progress; more than five failed repairs end a pass early.
    using CompareFn = std::optional<BootProtocol::CrcPair> (BootProtocol::*)();
    using BlockFn = bool (BootProtocol::*)(int);
    bool repairPasses(int passCount, CompareFn compare, BlockFn check, BlockFn repair,
                      const std::function<void(int)>& progress, int feedbackInterval);

    LoaderLink& m_link;
    FirmwareImage m_image;
    BootProtocol m_protocol;
    Events m_events;
    int m_step = 1;
};

} // namespace caldrix
