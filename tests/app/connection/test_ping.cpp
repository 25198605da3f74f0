// Ping by ICMP echo: an address that answers (loopback), silent addresses
// made inside a network namespace of the test's own, and a user who may open
// no ICMP socket. Nothing is ever sent outside 127.0.0.0/8 of this machine
// or of the test's own namespace.
#include "page_fixture.h"

#include "common/settingsstore.h"
#include "connection/ping.h"
#include "pages/frmconnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Runs the calling thread in a fresh network namespace while it lives, then
// puts it back into the one it came from.
class OwnNetworkNamespace {
public:
    OwnNetworkNamespace()
    {
        m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home >= 0 && ::unshare(CLONE_NEWNET) == 0)
            m_inside = true;
    }
    ~OwnNetworkNamespace()
    {
        if (m_inside) {
            EXPECT_EQ(::setns(m_home, CLONE_NEWNET), 0);
        }
        if (m_home >= 0)
            ::close(m_home);
    }
    bool inside() const { return m_inside; }
    bool loopbackUp()
    {
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq ifr {};
        std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
        bool ok = s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
        ifr.ifr_flags |= IFF_UP | IFF_RUNNING;
        ok = ok && ::ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
        if (s >= 0)
            ::close(s);
        return ok;
    }
    // This namespace's kernel answers no echo request.
    static bool ignoreEcho()
    {
        QFile f("/proc/sys/net/ipv4/icmp_echo_ignore_all");
        return f.open(QIODevice::WriteOnly) && f.write("1") == 1;
    }

private:
    int m_home = -1;
    bool m_inside = false;
};

// Without CAP_NET_RAW in the effective set while it lives (the permitted
// set keeps it, so it comes back).
class NoRawSockets {
public:
    NoRawSockets()
    {
        m_head.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_head, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_NET_RAW);
        m_dropped = ::syscall(SYS_capset, &m_head, lowered) == 0;
    }
    ~NoRawSockets()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_head, m_saved);
    }
    bool dropped() const { return m_dropped; }

private:
    __user_cap_header_struct m_head {};
    __user_cap_data_struct m_saved[2] {};
    bool m_dropped = false;
};

// True when this user may open the unprivileged ICMP datagram socket.
bool DatagramPingAllowed()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s >= 0)
        ::close(s);
    return s >= 0;
}

TEST(Ping, LoopbackAnswers)
{
    const PingStatus s = IcmpEcho("127.0.0.1", kPingPayload, kPingWaitMs);
    if (s == PingStatus::NotPermitted)
        GTEST_SKIP() << "no ICMP socket allowed to this user";
    EXPECT_EQ(s, PingStatus::Answered);
    EXPECT_TRUE(PingHost("127.0.0.5"));
    EXPECT_TRUE(PingHost("localhost"));
}

TEST(Ping, SilentAddressInOwnNamespaceTimesOutAfterTheWait)
{
    OwnNetworkNamespace ns;
    if (!ns.inside())
        GTEST_SKIP() << "network namespaces are not available here";
    // Loopback down: nothing can answer.
    EXPECT_EQ(IcmpEcho("127.0.0.1", kPingPayload, kPingWaitMs), PingStatus::NoAnswer);
    // Loopback up but the kernel ignores echo requests: the full wait, no answer.
    if (!ns.loopbackUp() || !OwnNetworkNamespace::ignoreEcho())
        GTEST_SKIP() << "cannot set up the namespace's loopback";
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(IcmpEcho("127.0.0.1", kPingPayload, kPingWaitMs), PingStatus::NoAnswer);
    EXPECT_GE(t.elapsed(), kPingWaitMs - 5);
}

TEST(Ping, NoSocketAllowedIsReportedAsSuch)
{
    if (DatagramPingAllowed())
        GTEST_SKIP() << "the ICMP datagram socket is allowed here";
    NoRawSockets noRaw;
    if (!noRaw.dropped())
        GTEST_SKIP() << "cannot drop CAP_NET_RAW";
    EXPECT_EQ(IcmpEcho("127.0.0.1", kPingPayload, kPingWaitMs), PingStatus::NotPermitted);
}

class PingButton : public PageTest<frmConnection> {
protected:
    void SetUp() override
    {
        PageTest<frmConnection>::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetSettingsFileOverride(dir.filePath("settings.ini"));
        SaveSetting(kSettingsApp, "Connection", "Serial", "0");
    }
    void TearDown() override
    {
        PageTest<frmConnection>::TearDown();
        SetSettingsFileOverride(QString());
    }
    QTemporaryDir dir;
};

TEST_F(PingButton, AnsweringAddressShowsLiveSilentOneTimeOut)
{
    SaveSetting(kSettingsApp, "ScannerIP", "127.0.0.1", "Here");
    Show();
    if (IcmpEcho("127.0.0.1", kPingPayload, kPingWaitMs) == PingStatus::NotPermitted)
        GTEST_SKIP() << "no ICMP socket allowed to this user";
    page->PingBtn->click();
    EXPECT_EQ(page->IPAddrListView->topLevelItem(0)->text(2), "Live");
    EXPECT_TRUE(page->PingBtn->isEnabled());
    EXPECT_TRUE(page->ConnectBtn->isEnabled());

    OwnNetworkNamespace ns;
    if (!ns.inside())
        GTEST_SKIP() << "network namespaces are not available here";
    page->PingBtn->click();
    EXPECT_EQ(page->IPAddrListView->topLevelItem(0)->text(2), "Time out");
}

TEST_F(PingButton, NoSocketAllowedGivesAClearMessageNotATimeOut)
{
    SaveSetting(kSettingsApp, "ScannerIP", "127.0.0.1", "Here");
    Show();
    if (DatagramPingAllowed())
        GTEST_SKIP() << "the ICMP datagram socket is allowed here";
    NoRawSockets noRaw;
    if (!noRaw.dropped())
        GTEST_SKIP() << "cannot drop CAP_NET_RAW";
    dialogs.answer(MsgResult::Ok);
    page->PingBtn->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, PingNotPermittedMessage());
    EXPECT_EQ(page->IPAddrListView->topLevelItem(0)->text(2), "");
}

TEST_F(PingButton, EmptyListDoesNothing)
{
    Show();
    page->PingBtn->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
