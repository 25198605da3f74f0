// main() of every test executable: a headless QApplication with its settings
// and runtime folders inside the build tree, and one pinned font.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// Tests measure text: they do so in DejaVu Sans at 9 points (Debian's
// fonts-dejavu-core, which scripts/install-deps.sh installs), loaded from its
// files, whatever fontconfig would pick on this machine. The program's
// monospaced console font is pinned to DejaVu Sans Mono the same way.
void PinFonts()
{
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const auto load = [&](const char* file) {
        const int id = QFontDatabase::addApplicationFont(dir + QLatin1String(file));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    };
    const QString sans = load("DejaVuSans.ttf");
    load("DejaVuSans-Bold.ttf");
    const QString mono = load("DejaVuSansMono.ttf");
    if (sans.isEmpty() || mono.isEmpty()) {
        std::fprintf(stderr, "The DejaVu fonts are missing in %s (install fonts-dejavu-core): "
                             "text is measured in whatever font fontconfig picks.\n",
                     qPrintable(dir));
        return;
    }
    QApplication::setFont(QFont(sans, 9));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), mono);
}
} // namespace

int main(int argc, char** argv)
{
    const QByteArray home = QUORIN_TEST_HOME;
    QDir().mkpath(QString::fromLocal8Bit(home + "/runtime"));
    QDir().mkpath(QString::fromLocal8Bit(home + "/config"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    QFile::setPermissions(QString::fromLocal8Bit(home + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    PinFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
