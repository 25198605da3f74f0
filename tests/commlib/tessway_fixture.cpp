/*
 * Defines the shared buffer and recorder, the C callback that copies the buffer into a recorded
 * call, a wait that pumps events, and the fixture's setup, teardown and link openers. SetUp fills
 * the buffer with 0xEE so TearDown can find any write beyond the NUL position.
 */
#include "tessway_fixture.h"

#include <cstring>

namespace tt {

uint8_t gBuffer[kSize + 1 + kGuard];
Recorder gRec;

extern "C" void recordCallback(int32_t code)
{
    Call c;
    c.code = code;
    c.atMs = gRec.clock.isValid() ? gRec.clock.elapsed() : 0;
    // For code 2 or more, the copy takes code bytes plus the NUL after them, so code 14 copies 15
    // bytes; codes 0 and 1 copy only bytes 0 and 1.
    c.bytes = code >= 2 ? QByteArray(reinterpret_cast<const char*>(gBuffer), code + 1)
                        : QByteArray(reinterpret_cast<const char*>(gBuffer), 2);
    // A callback that arrives while inside is still running is recorded at depth 2, which raises
    // maxDepth.
    c.depth = ++gRec.depth;
    gRec.maxDepth = qMax(gRec.maxDepth, gRec.depth);
    gRec.calls.push_back(c);
    if (gRec.inside) {
        auto inside = gRec.inside; // may replace itself
        inside(c);
    }
    --gRec.depth;
}

void pumpFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void LinkFixture::SetUp()
{
    gRec.reset();
    std::memset(gBuffer, 0xEE, sizeof gBuffer);
    sim = std::make_unique<ScannerSim>();
}

void LinkFixture::TearDown()
{
    Dll_CloseComPort();
    Dll_CloseConnection();
    gRec.inside = nullptr;
    sim.reset();
    QCoreApplication::processEvents();
    // Nothing ever lands behind the NUL position of the buffer.
    for (size_t i = kSize + 1; i < sizeof gBuffer; ++i)
        ASSERT_EQ(gBuffer[i], 0xEE) << "guard byte " << i << " overwritten";
}

void LinkFixture::initLibrary(int replyTimeoutMs)
{
    qputenv("TESSWAY_REPLY_TIMEOUT_MS", QByteArray::number(replyTimeoutMs));
    ASSERT_NE(Dll_InitDllObjs(recordCallback, gBuffer, kSize), 0);
}

bool LinkFixture::openTcp()
{
    if (!sim->listenTcp(QHostAddress::LocalHost, 0))
        return false;
    if (!Dll_OpenConnection("127.0.0.1", sim->tcpPort(), 1000))
        return false;
    return WaitUntil([&] { return sim->tcpClientConnected(); }, 5000);
}

bool LinkFixture::openPty(int comNumber)
{
    if (!sim->openPty())
        return false;
    // The environment variable name carries the one-based number, for example OVRIN_COM5, while
    // Dll_OpenComPort is given the zero-based index 4.
    qputenv(("OVRIN_COM" + QByteArray::number(comNumber)).constData(), sim->ptyPath().toLocal8Bit());
    return Dll_OpenComPort(uint8_t(comNumber - 1), 3, 0, 8, 0) != 0;
}

uint8_t LinkFixture::send(const QByteArray& payload)
{
    return Dll_SendPkg(payload.constData(), uint8_t(payload.size()), 0);
}

bool LinkFixture::waitRaw(qsizetype count, int ms)
{
    return WaitUntil([&] { return sim->rawReceived().size() >= count; }, ms);
}

} // namespace tt
