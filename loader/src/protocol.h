// The boot-loader exchanges: handshake, baud-rate switch, block messages in
// their 1-byte and 2-byte forms, CRC queries, burn, code check and boot.
#pragma once

#include "image.h"
#include "link.h"

#include <cstdint>
#include <optional>

namespace caldrix {

namespace msg {
inline constexpr std::uint8_t Hello = 0x01;
inline constexpr std::uint8_t HelloOldImage = 0x02;
inline constexpr std::uint8_t WhatsYourCode = 0x03;
inline constexpr std::uint8_t ThisIsMyCode = 0x04;
inline constexpr std::uint8_t IHaveNoCode = 0x05;
inline constexpr std::uint8_t SwitchBaudRate = 0x06;
inline constexpr std::uint8_t BootYourRam = 0x07;
inline constexpr std::uint8_t BootYourFlash = 0x08;
inline constexpr std::uint8_t StoreBlock1 = 0x11;
inline constexpr std::uint8_t SendBlockCrc1 = 0x12;
inline constexpr std::uint8_t HereIsBlockCrc1 = 0x13;
inline constexpr std::uint8_t WhatIsFlashCrc = 0x14;
inline constexpr std::uint8_t WhatIsStorageCrc = 0x15;
inline constexpr std::uint8_t SendCodeBlock1 = 0x16;
inline constexpr std::uint8_t HereIsCodeBlock1 = 0x17;
inline constexpr std::uint8_t BurnFlashWithStorage = 0x18;
inline constexpr std::uint8_t HereIsFlashCrc = 0x19;
inline constexpr std::uint8_t HereIsStorageCrc = 0x20;
inline constexpr std::uint8_t SendFlashBlockCrc1 = 0x21;
inline constexpr std::uint8_t HereIsFlashBlockCrc1 = 0x22;
inline constexpr std::uint8_t SendFlashSize = 0x23;
inline constexpr std::uint8_t HereIsFlashSize = 0x24;
inline constexpr std::uint8_t HelloNewImageRam = 0x25;
inline constexpr std::uint8_t HelloNewImageMaxBlocks = 0x28;
inline constexpr std::uint8_t SendMaxBlocks = 0x29;
inline constexpr std::uint8_t HereIsMaxBlocks = 0x30;
inline constexpr std::uint8_t StoreBlock2 = 0x31;
inline constexpr std::uint8_t SendBlockCrc2 = 0x32;
inline constexpr std::uint8_t HereIsBlockCrc2 = 0x33;
inline constexpr std::uint8_t SendCodeBlock2 = 0x34;
inline constexpr std::uint8_t HereIsCodeBlock2 = 0x35;
inline constexpr std::uint8_t SendFlashBlockCrc2 = 0x36;
inline constexpr std::uint8_t HereIsFlashBlockCrc2 = 0x37;
} // namespace msg

// The reboot request written before the handshake, and the raw wake-up
// bytes written at 57600 baud.
inline const QByteArray kRebootText = QByteArrayLiteral("\rVBK\r\rREBOOT\r");
inline const QByteArray kWakeBytes = QByteArrayLiteral("\x02" "C82" "\x03");

class BootProtocol
{
public:
    struct CrcPair
    {
        std::uint16_t pc = 0;
        std::uint16_t unit = 0;
    };

    BootProtocol(LoaderLink& link, FirmwareImage& image) : m_link(link), m_image(image) {}

    // Forgets what earlier tasks learnt about the unit.
    void resetLearned();

    int handshake();
    int switchBaudRate(qint32 rate);
    bool bootRam();
    bool bootFlash();
    bool getMaxBlocks();
    bool getFlashSize();
    std::optional<CrcPair> chunkStorageCrc(int firstBlock, int endBlock);
    std::optional<CrcPair> compareStorageCrc();
    std::optional<CrcPair> compareFlashCrc();
    bool burnFlash();
    bool verifyCodeNew();
    bool verifyCodeOld();
    bool verifyCode() { return m_image.newFormat != 0 ? verifyCodeNew() : verifyCodeOld(); }
    bool storeBlock(int block) { return blockMessage(Op::Store, block); }
    bool checkBlockCrc(int block) { return blockMessage(Op::Check, block); }
    bool checkFlashBlockCrc(int block) { return blockMessage(Op::FlashCheck, block); }
    bool fetchBlock(int block) { return blockMessage(Op::Fetch, block); }

    qint64 maxBlocks = 0;   // 0: the unit's storage takes a whole image
    int blkMode = 0;        // 0 = 1-byte block numbers, 1 = 2-byte, 2 = neither answered
    int blkFieldExtra = 0;  // 1 when the last block message used the 2-byte form

private:
    enum class Op { Store, Check, FlashCheck, Fetch };
    bool blockMessage(Op op, int block);
    std::optional<CrcPair> crcQuery(std::uint8_t request, std::uint8_t reply, int timeoutMs, std::uint16_t pc);
    // The 32-bit number the unit answers to request with a reply frame.
    std::optional<std::uint32_t> numberQuery(std::uint8_t request, std::uint8_t reply, int timeoutMs);

    LoaderLink& m_link;
    FirmwareImage& m_image;
};

} // namespace caldrix
