// Ferrovin: the firmware loader control. A host creates it by the type name
// "Caldrix.Ferrovin" (caldrix/host.h) and drives it late-bound through the
// meta-object system; the face and its error convention are described in
// caldrix/host.h.
#pragma once

#include "link.h"
#include "loadererror.h"
#include "tasks.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace caldrix {

class Ferrovin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant CommPortNumber READ commPortNumber WRITE setCommPortNumber)
    Q_PROPERTY(QVariant Baud READ baud WRITE setBaud)
    Q_PROPERTY(QVariant FileNamePath READ fileNamePath WRITE setFileNamePath)
    Q_PROPERTY(QString Version READ version)
    Q_PROPERTY(int ErrorNumber READ errorNumber)
    Q_PROPERTY(QString ErrorDescription READ errorDescription)
    Q_PROPERTY(QString ErrorSource READ errorSource)

public:
    explicit Ferrovin(QObject* parent = nullptr);
    ~Ferrovin() override;

    Q_INVOKABLE bool Bootload();
    Q_INVOKABLE bool Burn(int iFeedbackInterval = 0);
    Q_INVOKABLE bool ExtractImage(int iFeedbackInterval = 0);

    QVariant commPortNumber() const { return m_tasks.comPort; }
    void setCommPortNumber(const QVariant& value);
    QVariant baud() const { return m_tasks.baud; }
    void setBaud(const QVariant& value);
    QVariant fileNamePath() const { return m_tasks.fileName; }
    void setFileNamePath(const QVariant& value);
    QString version() const;

    int errorNumber() const { return m_error.number; }
    QString errorDescription() const { return m_error.description; }
    QString errorSource() const;

    // For tests in the same program.
    LoaderLink& link() { return m_link; }
    LoaderTasks& tasks() { return m_tasks; }

signals:
    void TaskStarted();
    void TaskComplete();
    void Progress(int iPercent);
    void DownloadProgress(int iPercent);
    void UploadProgress(int iPercent);

private:
    template <typename Fn>
    bool guarded(Fn&& fn);

    LoaderLink m_link;
    LoaderTasks m_tasks;
    LoaderError m_error;
};

} // namespace caldrix
