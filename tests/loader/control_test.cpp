// The control's face: properties and their ranges, errors, and creation by
// type name through the plugin.
#include "loader_fixture.h"

#include <caldrix/host.h>
#include <caldrix/uerror.h>

#include <QSignalSpy>

using namespace loadertest;

TEST(LoaderControl, PropertiesKeepTheirRanges)
{
    caldrix::Ferrovin f;
    struct PortCase
    {
        QVariant value;
        int port;
        bool error;
    };
    // Each row is a value, the port read back afterwards, and whether an error is expected. A
    // refused value (0, 100, -3, text, or an empty QVariant) leaves the port at 1. Fractions are
    // checked before rounding, so 0.3 passes and is read back as 0, and 99.7 as 100. Halves round
    // to even: 2.5 gives 2 and 3.5 gives 4.
    const PortCase ports[] = {
        {0, 1, true}, {100, 1, true}, {-3, 1, true}, {"abc", 1, true}, {QVariant(), 1, true},
        {99, 99, false}, {1, 1, false}, {"7", 7, false}, {2.5, 2, false}, {3.5, 4, false},
        {0.3, 0, false}, {99.2, 99, false}, {99.7, 100, false},
    };
    for (const PortCase& c : ports) {
        // Setting 42 before each case shows that a refused value does not keep the previous port:
        // every error row expects 1, not 42.
        f.setProperty("CommPortNumber", 42);
        f.setProperty("CommPortNumber", c.value);
        EXPECT_EQ(f.property("CommPortNumber").toInt(), c.port) << c.value.toString().toStdString();
        if (c.error) {
            EXPECT_EQ(f.errorNumber(), caldrix::errorNumber(caldrix::uCommPortError));
            EXPECT_EQ(f.errorDescription(), "Comm Port must be in the range of 1 - 99.");
            EXPECT_EQ(f.errorSource(), "Ferrovin");
        } else {
            EXPECT_EQ(f.errorNumber(), 0);
        }
    }

    struct BaudCase
    {
        QVariant value;
        int baud;
    };
    // A rate outside the accepted set (14400, "fast" or 0) falls back to 19200 rather than keeping
    // the 38400 set just before, and raises no error. Numeric text and doubles are taken as
    // numbers.
    const BaudCase bauds[] = {
        {14400, 19200}, {"115200", 115200}, {115200, 115200}, {300, 300}, {"57600", 57600},
        {"fast", 19200}, {9600.0, 9600}, {0, 19200},
    };
    for (const BaudCase& c : bauds) {
        f.setProperty("Baud", 38400);
        f.setProperty("Baud", c.value);
        EXPECT_EQ(f.property("Baud").toInt(), c.baud) << c.value.toString().toStdString();
        EXPECT_EQ(f.errorNumber(), 0);
    }

    EXPECT_EQ(f.property("Version").toString(), "1.0");
    // errorNumber adds a code to the object-error base: 0x80040000 + 513 = 0x80040201, which reads
    // as -2147220991 in a signed 32-bit int.
    EXPECT_EQ(caldrix::errorNumber(caldrix::uEmptyFile), -2147220991);
    EXPECT_EQ(caldrix::kObjectErrorBase + 513, 0x80040201u);
}

TEST(LoaderControl, ErrorCodesAndTheirTexts)
{
    struct Case
    {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {caldrix::uEmptyFile, "File is empty."},
        {caldrix::uBadFileSize, "File not evenly divisible by 1024."},
        {caldrix::uCRCFailure, "File CRC failed."},
        {caldrix::uTaskFailed, ""},
        {caldrix::uCommFailure, ""},
        {caldrix::uRamSizeFailure, "Unit does not have enough RAM to perform serial load"},
        {caldrix::uMaxLenExceeded, "Message exceeded maximum length."},
        {caldrix::uBadMsgSize, "Message is over specified size."},
        {caldrix::uBadPacketCRC, "Packet CRC not verified."},
        {caldrix::uBadStopChar, "Bad stop character."},
        {caldrix::uBurnFailed, "Burn failed."},
        {caldrix::uBootLoadFailed, "Bootload failed."},
        {caldrix::uExtractFailed, "Extract failed."},
        {caldrix::uCommPortError, "Comm Port must be in the range of 1 - 99."},
    };
    // The codes run consecutively from 513 in table order, so appending or reordering entries
    // shifts every later expectation. uTaskFailed and uCommFailure have empty texts.
    int expectedCode = 513;
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, expectedCode++);
        EXPECT_EQ(caldrix::errorText(c.code), QString::fromLatin1(c.text)) << c.code;
        EXPECT_EQ(std::uint32_t(caldrix::errorNumber(c.code)), 0x80040000u + std::uint32_t(c.code)) << c.code;
    }
    EXPECT_EQ(caldrix::errorSource(), "Ferrovin");
}

TEST(LoaderControl, CreatedByTypeNameAndDrivenLateBound)
{
    const QString folder = QCoreApplication::applicationDirPath();
    QString why;
    // Resolves the two-part type name through the plugin in the application's folder. On failure
    // it returns null and puts the reason in why.
    QObject* loader = caldrix::createControl("Caldrix.Ferrovin", nullptr, folder, &why);
    ASSERT_NE(loader, nullptr) << why.toStdString();
    // The caller owns the returned control, and the unique_ptr deletes it when the test ends.
    std::unique_ptr<QObject> owner(loader);

    // Properties are found by name, and methods and signals by their normalized signatures,
    // through the meta-object alone, as a late-bound client would see them.
    const QMetaObject* mo = loader->metaObject();
    for (const char* name : {"CommPortNumber", "Baud", "FileNamePath", "Version", "ErrorNumber",
                             "ErrorDescription", "ErrorSource"})
        EXPECT_GE(mo->indexOfProperty(name), 0) << name;
    for (const char* sig : {"Bootload()", "Burn(int)", "ExtractImage(int)", "TaskStarted()", "TaskComplete()",
                            "Progress(int)", "DownloadProgress(int)", "UploadProgress(int)"})
        EXPECT_GE(mo->indexOfMethod(sig), 0) << sig;

    // setProperty still returns true for the out-of-range 100, because the property exists. The
    // refusal shows only in ErrorNumber.
    EXPECT_TRUE(loader->setProperty("CommPortNumber", 100));
    EXPECT_EQ(loader->property("ErrorNumber").toInt(), caldrix::errorNumber(caldrix::uCommPortError));
    EXPECT_EQ(loader->property("ErrorDescription").toString(), "Comm Port must be in the range of 1 - 99.");
    EXPECT_EQ(loader->property("ErrorSource").toString(), "Ferrovin");
    EXPECT_TRUE(loader->setProperty("CommPortNumber", 12));
    EXPECT_EQ(loader->property("ErrorNumber").toInt(), 0);
    EXPECT_EQ(loader->property("Version").toString(), "1.0");

    // A task method called by name; its failure comes back as the error.
    ovrinsim::BootUnit unit;
    ASSERT_TRUE(unit.open());
    // OVRIN_COM12 sends comm port 12 to the simulator's device, which matches the CommPortNumber
    // of 12 set above.
    qputenv("OVRIN_COM12", unit.devicePath().toLocal8Bit());
    QTemporaryDir dir;
    writeFile(dir.filePath("empty.img"), QByteArray());
    loader->setProperty("FileNamePath", dir.filePath("empty.img"));
    bool ok = true;
    QSignalSpy started(loader, SIGNAL(TaskStarted()));
    ASSERT_TRUE(started.isValid());
    // An empty image fails before the task starts. So TaskStarted never fires, and the error is
    // uEmptyFile rather than uBurnFailed.
    ASSERT_TRUE(QMetaObject::invokeMethod(loader, "Burn", Q_RETURN_ARG(bool, ok), Q_ARG(int, 1)));
    EXPECT_FALSE(ok);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(loader->property("ErrorNumber").toInt(), caldrix::errorNumber(caldrix::uEmptyFile));
    EXPECT_EQ(loader->property("ErrorDescription").toString(), "File is empty.");

    // Names that do not resolve give a reason, never a control.
    for (const char* bad : {"Caldrix.Nothing", "Nowhere.Ferrovin", "Caldrix", "Caldrix.Ferrovin.Extra", ".Ferrovin"}) {
        // Clearing why first means a non-empty reason must come from this call.
        why.clear();
        EXPECT_EQ(caldrix::createControl(bad, nullptr, folder, &why), nullptr) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
}
