// Host side of the component libraries: create a control by its type name.
//
// A type name "Library.Class" names the shared library lib<Library>.so and
// the class inside it: "Caldrix.Ferrovin" is the loader control Ferrovin in
// libCaldrix.so. The library is loaded from the given folder (the program's
// own folder by default) and asked for the control through its exported
// factory
//
//     extern "C" QObject* ovrin_create_control(const char* className, QObject* parent);
//
// The control is then driven late-bound through Qt's meta-object system:
//
//     QString why;
//     QObject* loader = caldrix::createControl("Caldrix.Ferrovin", this, QString(), &why);
//     if (!loader) { ... why says what went wrong ... }
//     loader->setProperty("FileNamePath", path);
//     loader->setProperty("CommPortNumber", 3);
//     loader->setProperty("Baud", "115200");
//     connect(loader, SIGNAL(UploadProgress(int)), this, SLOT(onUploadProgress(int)));
//     bool ok = false;
//     QMetaObject::invokeMethod(loader, "Burn", Q_RETURN_ARG(bool, ok), Q_ARG(int, 1));
//
// Ferrovin's face (all names as the control defines them):
//   properties  CommPortNumber, Baud, FileNamePath (QVariant, written by the
//               host), Version (QString, read only);
//   methods     bool Bootload(), bool Burn(int iFeedbackInterval),
//               bool ExtractImage(int iFeedbackInterval); each runs the
//               whole task before it returns, serving the event loop while
//               it waits;
//   signals     TaskStarted(), TaskComplete(), Progress(int iPercent),
//               DownloadProgress(int iPercent), UploadProgress(int iPercent),
//               all raised synchronously from inside the running method.
//               iPercent and iFeedbackInterval travel by value: a handler
//               cannot change the percentage the task remembers as the last
//               one reported, and Burn does not write its interval back to
//               the caller (it uses 0 when the interval lies outside 1 to 100).
//               Each control instance keeps its own settings and state.
//
// Errors never leave the control as C++ exceptions. Every member call
// (property write or method) first clears the error, then on failure
// leaves it in three read-only properties and ends at once:
//   ErrorNumber       int, 0 when the last call succeeded; otherwise the
//                     error number (see caldrix/uerror.h: 0x80040000 + code
//                     for the control's own codes 513 to 526)
//   ErrorDescription  QString, the error's text
//   ErrorSource       QString, "Ferrovin"
// A task method returns false exactly when it ended with an error.
// Setting CommPortNumber to anything but a number above 0 and below 100
// sets port 1 and leaves ErrorNumber at errorNumber(uCommPortError); an
// accepted value is rounded (halves to even), so 0.5 or less names port 0,
// which the next task fails to open (uCommFailure).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QObject>
#include <QString>

namespace caldrix {

using CreateControlFn = QObject* (*)(const char* className, QObject* parent);

// Creates the control named by typeName ("Library.Class") from
// lib<Library>.so in folder (empty: the program's folder). Returns nullptr
// and a reason in *reason when the name is malformed, the library cannot be
// loaded, lacks the factory, or does not know the class.
inline QObject* createControl(const QString& typeName, QObject* parent,
                              const QString& folder = QString(), QString* reason = nullptr)
{
    auto fail = [reason](const QString& why) -> QObject* {
        if (reason)
            *reason = why;
        return nullptr;
    };
    const qsizetype dot = typeName.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == typeName.size() - 1 || typeName.indexOf(QLatin1Char('.'), dot + 1) >= 0)
        return fail(QStringLiteral("\"%1\" is not a type name of the form Library.Class.").arg(typeName));
    const QString libName = typeName.left(dot);
    const QString className = typeName.mid(dot + 1);
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;

    QLibrary lib(QDir(dir).filePath(QStringLiteral("lib%1.so").arg(libName)));
    if (!lib.load())
        return fail(lib.errorString());
    auto create = reinterpret_cast<CreateControlFn>(lib.resolve("ovrin_create_control"));
    if (!create)
        return fail(QStringLiteral("%1 has no control factory.").arg(lib.fileName()));
    // The library stays loaded for the rest of the process: the control's
    // code lives in it.
    QObject* control = create(className.toUtf8().constData(), parent);
    if (!control)
        return fail(QStringLiteral("%1 does not provide the control %2.").arg(lib.fileName(), className));
    if (reason)
        reason->clear();
    return control;
}

} // namespace caldrix
