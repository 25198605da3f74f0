// Image files: both layouts loaded and verified, the errors of bad files,
// and saving.
#include "loader_fixture.h"

#include "image.h"
#include "loadererror.h"

using caldrix::FirmwareImage;
using caldrix::LoaderError;
using namespace loadertest;

namespace {

// Loads a file; returns the error's description, or "ok".
QString loadResult(FirmwareImage& image, const QString& path, int* number = nullptr)
{
    try {
        image.load(path);
        return "ok";
    } catch (const LoaderError& e) {
        if (number)
            *number = e.number;
        return e.description;
    }
}

} // namespace

TEST(LoaderImage, LoadsAndVerifiesBothLayouts)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int newFormat;
    };
    const Case cases[] = {
        {"new, one block", newImage(1), 1},
        {"new, 256 blocks", newImage(256), 1},
        {"old, 64 blocks", oldImage(64), 0},
    };
    for (const Case& c : cases) {
        const QString p = dir.filePath(c.name);
        ASSERT_TRUE(writeFile(p, c.bytes));
        FirmwareImage image;
        image.newFormat = 1 - c.newFormat;
        EXPECT_EQ(loadResult(image, p), "ok") << c.name;
        EXPECT_EQ(image.newFormat, c.newFormat) << c.name;
        EXPECT_EQ(image.blocks, c.bytes.size() / 1024) << c.name;
        EXPECT_EQ(image.fileSize, c.bytes.size()) << c.name;
        EXPECT_EQ(image.bytes, c.bytes) << c.name;
    }
}

TEST(LoaderImage, BadFilesFailWithTheirErrors)
{
    QTemporaryDir dir;
    QByteArray wrongCrc = newImage(4);
    wrongCrc[2000] = char(wrongCrc[2000] ^ 0x40);
    QByteArray oldWrongCrc = oldImage(4);
    oldWrongCrc[3000] = char(oldWrongCrc[3000] ^ 0x40);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int number;
        QString text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), caldrix::errorNumber(caldrix::uEmptyFile), "File is empty."},
        {"1000 bytes", QByteArray(1000, 'x'), caldrix::errorNumber(caldrix::uBadFileSize),
         "File not evenly divisible by 1024."},
        {"new layout, wrong CRC", wrongCrc, caldrix::errorNumber(caldrix::uCRCFailure), "File CRC failed."},
        {"old layout, wrong CRC", oldWrongCrc, caldrix::errorNumber(caldrix::uCRCFailure), "File CRC failed."},
        {"zeros", QByteArray(2048, '\0'), 0, "ok"},  // all zero: the layout CRC of zeros is 0
    };
    for (const Case& c : cases) {
        const QString p = dir.filePath(c.name);
        ASSERT_TRUE(writeFile(p, c.bytes));
        FirmwareImage image;
        int number = 0;
        EXPECT_EQ(loadResult(image, p, &number), c.text) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        if (c.bytes.isEmpty()) {
            EXPECT_EQ(image.fileSize, 0);
        }
        // The file was closed: it loads again at once with the same result.
        EXPECT_EQ(loadResult(image, p), c.text) << c.name;
    }

    // A missing file keeps the number and text of its own failure.
    FirmwareImage image;
    int number = 0;
    const QString text = loadResult(image, dir.filePath("missing.img"), &number);
    EXPECT_NE(text, "ok");
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(number, 0);
    EXPECT_LT(number, 513);

    // An enormous file is refused before it is read.
    const QString huge = dir.filePath("huge.img");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(128) * 1024 * 1024));
    }
    EXPECT_EQ(loadResult(image, huge), "File is too large for a firmware image.");
    EXPECT_TRUE(image.bytes.isEmpty());
}

TEST(LoaderImage, LayoutCrcTakesBytes992And993AsZero)
{
    FirmwareImage image;
    image.bytes = randomBytes(4096, 9);
    QByteArray zeroed = image.bytes;
    zeroed[992] = 0;
    zeroed[993] = 0;
    EXPECT_EQ(image.layoutCrc(4096), caldrix::crcOfArray(zeroed));
    EXPECT_EQ(image.blockCrc(1024, 2048), caldrix::crcOfArray(image.bytes.mid(1024, 1024)));
}

TEST(LoaderImage, SaveReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("out.img");
    ASSERT_TRUE(writeFile(p, QByteArray(10000, 'z')));
    FirmwareImage image;
    image.bytes = newImage(2);
    image.save(p);
    EXPECT_EQ(readFile(p), image.bytes);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.img"});

    // A folder that cannot be written: the failure's own error, no file.
    const QString bad = dir.filePath("no/such/folder/out.img");
    EXPECT_THROW(image.save(bad), LoaderError);
    EXPECT_FALSE(QFile::exists(bad));
}
