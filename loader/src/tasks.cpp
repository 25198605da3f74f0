/*
 * Runs the three loader tasks as numbered step machines. run opens the port at 19200, loads the
 * image file unless extracting, then loops on runStep, which performs the current step through
 * BootProtocol and, on success, sets m_step to its successor; step 0 ends the loop. Step 1 is the
 * handshake and step 2 the baud-rate switch, and the later steps depend on the task. A failed step
 * sets kStepFailed, and three failures end the task with a LoaderError. downloadImage and
 * extractBlocks share repairPasses, while burnInChunks stores and burns the image window by window
 * when the unit reports a block limit.
 */
#include "tasks.h"

#include "loadererror.h"

#include <cfenv>
#include <cmath>

namespace caldrix {

namespace {

// Marks a failed step: while m_step holds it, run no longer calls runStep.
constexpr int kStepFailed = 255;

} // namespace

// Block 0 of 200 gives 1/200*100 = 0.5, which becomes 0, and block 1 of 8 gives 2/8*100 = 25; the
// last block always gives 100.
int LoaderTasks::percentOf(int block, int blocks)
{
    // To the nearest whole number, halves to even.
    return int(std::nearbyint(double(block + 1) / double(blocks) * 100.0));
}

// feedbackInterval is passed by reference because runStep sets an interval outside 1 to 100 to 0,
// and the caller sees that 0.
void LoaderTasks::burn(int& feedbackInterval)
{
    run(Kind::Burn, feedbackInterval);
}

void LoaderTasks::extractImage(int feedbackInterval)
{
    run(Kind::Extract, feedbackInterval);
}

void LoaderTasks::bootload()
{
    int none = 0;
    // Boot-load reports no progress, because its download runs with interval 0.
    run(Kind::Bootload, none);
}

void LoaderTasks::run(Kind kind, int& feedbackInterval)
{
    // What an earlier task learnt belongs to the unit it met, which need not
    // be the one on the line now.
    m_protocol.resetLearned();
    try {
        // Every task starts at 19200, and only step 2 moves the port to the configured baud.
        m_link.openPort(comPort, 19200);
        // Extract fills the image from the unit, so it reads no file.
        if (kind != Kind::Extract)
            m_image.load(fileName);

        int attempts = 0;
        bool at19200 = true;
        m_step = 1;
        if (m_events.taskStarted)
            m_events.taskStarted();
        while (m_step != 0) {
            m_link.pumpPending();
            if (m_step != kStepFailed && runStep(kind, feedbackInterval, at19200))
                continue;
            m_step = kStepFailed;
            // The third failure sets m_step to 0, so step() shows no pending step after the throw.
            if (++attempts >= 3) {
                m_step = 0;
                switch (kind) {
                case Kind::Burn: throw LoaderError::of(uBurnFailed);
                case Kind::Extract: throw LoaderError::of(uExtractFailed);
                case Kind::Bootload: throw LoaderError::of(uBootLoadFailed);
                }
            }
            // at19200 turns false as soon as step 2 begins, so any later failure reopens the port
            // at 19200 and starts again from the handshake.
            if (!at19200) {
                m_link.openPort(comPort, 19200);
                at19200 = true;
                m_step = 1;
            }
        }
        m_link.closePort();
    } catch (...) {
        // A failed task gives the port back as well.
        m_link.closePort();
        throw;
    }
    if (m_events.taskComplete)
        m_events.taskComplete();
}

// Runs the step m_step; on success sets its successor and returns true.
bool LoaderTasks::runStep(Kind kind, int& feedbackInterval, bool& at19200)
{
    // next sets the successor and yields true, so each step chains with &&; a false protocol call
    // skips it and leaves m_step unchanged.
    auto next = [this](int step) {
        m_step = step;
        return true;
    };
    if (m_step == 1) {
        if (m_protocol.handshake() == 0)
            return false;
        if (kind == Kind::Extract) {
            // An image not in the new format is extracted as a fixed 0x40000 bytes in 256 blocks
            // with a cleared buffer; the new format asks the unit for its flash size instead.
            if (m_image.newFormat != 1) {
                m_image.imageSize = 0x40000;
                m_image.blocks = 256;
                m_image.resetBuffer(0x40000, 0);
            } else if (!m_protocol.getFlashSize()) {
                return false;
            }
        }
        return next(2);
    }
    if (m_step == 2) {
        // This is set before the switch is tried, so even a failed switch reopens the port at
        // 19200.
        at19200 = false;
        // A unit that reports a block limit ends a boot-load at once through run's catch, which
        // closes the port, and this does not count as an attempt.
        if (kind == Kind::Bootload && m_protocol.maxBlocks != 0)
            throw LoaderError::of(uRamSizeFailure);
        return m_protocol.switchBaudRate(baud) >= 1 && next(3);
    }
    switch (kind) {
    case Kind::Burn:
        switch (m_step) {
        case 3:
            // With a block limit, storing and burning happen window by window, so step 4 is
            // skipped and verification follows directly.
            if (m_protocol.maxBlocks != 0)
                return m_protocol.getMaxBlocks() && burnInChunks() && next(5);
            // An interval of 0 turns progress reports off in repairPasses.
            if (feedbackInterval < 1 || feedbackInterval > 100)
                feedbackInterval = 0;
            return downloadImage(feedbackInterval) && next(4);
        case 4:
            return m_protocol.burnFlash() && next(5);
        case 5:
            return m_protocol.verifyCode() && next(6);
        case 6:
            return m_protocol.bootFlash() && next(0);
        }
        return false;
    case Kind::Extract:
        switch (m_step) {
        case 3:
            return extractBlocks(feedbackInterval) && next(4);
        case 4:
            // Only a confirmed image reaches the user's file.
            if (!m_protocol.verifyCode())
                return false;
            m_image.save(fileName);
            return next(0);
        }
        return false;
    case Kind::Bootload:
        switch (m_step) {
        case 3:
            return downloadImage(0) && next(4);
        case 4:
            return m_protocol.bootRam() && next(0);
        }
        return false;
    }
    return false;
}

bool LoaderTasks::downloadImage(int feedbackInterval)
{
    m_link.stopTimer();
    // Up to three passes against the storage CRC, resending each block that fails its check.
    return repairPasses(3, &BootProtocol::compareStorageCrc, &BootProtocol::checkBlockCrc,
                        &BootProtocol::storeBlock, m_events.progress, feedbackInterval);
}

bool LoaderTasks::repairPasses(int passCount, CompareFn compare, BlockFn check, BlockFn repair,
                               const std::function<void(int)>& progress, int feedbackInterval)
{
    int passes = 0;
    int lastPercent = 0;
    bool done = false;
    while (passes < passCount && !done) {
        // A failed CRC query uses up a pass without checking any block.
        const auto crcs = (m_protocol.*compare)();
        if (!crcs) {
            ++passes;
            continue;
        }
        // Equal CRCs succeed at once, even before any block has been sent.
        if (crcs->pc == crcs->unit) {
            done = true;
            break;
        }
        ++passes;
        int failures = 0;
        for (int b = 0; b < m_image.blocks; ++b) {
            if (feedbackInterval > 0) {
                const int percent = percentOf(b, m_image.blocks);
                // lastPercent persists across passes. With interval 10 and 256 blocks, block 25
                // gives 26/256*100 = 10.16, which becomes 10, and is reported.
                if (percent - lastPercent >= feedbackInterval) {
                    if (progress)
                        progress(percent);
                    lastPercent = percent;
                }
            }
            // A failure counts only when both the check and the repair fail. The sixth failure
            // ends the pass, and the next pass compares again.
            if (!(m_protocol.*check)(b) && !(m_protocol.*repair)(b)) {
                if (++failures > 5)
                    break;
            }
        }
    }
    // Repairs are confirmed only by the next pass's compare, so the repairs made in the last pass
    // cannot make the result true.
    return done;
}

bool LoaderTasks::burnInChunks()
{
    m_link.stopTimer();
    const int blocks = m_image.blocks;
    const qint64 max = m_protocol.maxBlocks;
    if (max <= 0 || blocks <= 0)
        return false;
    int tries = 0;
    int first = 0;
    // Windows are [first, end) of at most maxBlocks blocks: with 256 blocks and a maximum of 100
    // they are 0–100, 100–200 and 200–256.
    int end = int(qMin<qint64>(max, blocks));
    bool done = false;
    // Six failed tries of the same window end the burn, and tries resets after each good window.
    while (tries < 6 && !done) {
        m_link.pumpPending();
        bool ok = false;
        // A failed CRC query counts as a failed try of this window.
        if (const auto crcs = m_protocol.chunkStorageCrc(first, end)) {
            ok = true;
            if (crcs->pc != crcs->unit) {
                // Every block of the window must be confirmed before the
                // window may go to flash.
                int storeFailuresInRow = 0;
                for (int b = first; b < end; ++b) {
                    if (m_protocol.checkBlockCrc(b))
                        continue;
                    if (m_protocol.storeBlock(b)) {
                        storeFailuresInRow = 0;
                        continue;
                    }
                    ok = false;
                    if (++storeFailuresInRow > 5)
                        break;
                }
            }
            // When the CRCs already matched, the window is burned without checking any block.
            ok = ok && m_protocol.burnFlash();
        }
        if (!ok) {
            ++tries;  // the same window again
            continue;
        }
        tries = 0;
        // Only the window that reaches the last block ends the loop with success.
        if (end == blocks) {
            done = true;
        } else {
            first = end;
            end = int(qMin<qint64>(qint64(end) + max, blocks));
        }
    }
    return done;
}

bool LoaderTasks::extractBlocks(int feedbackInterval)
{
    // Two passes against the flash CRC, fetching the blocks that fail into the image and reporting
    // through downloadProgress.
    return repairPasses(2, &BootProtocol::compareFlashCrc, &BootProtocol::checkFlashBlockCrc,
                        &BootProtocol::fetchBlock, m_events.downloadProgress, feedbackInterval);
}

} // namespace caldrix
