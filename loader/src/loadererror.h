// The error a loader operation ends with. Thrown inside the control only;
// the control's methods catch it and hand it to the host as error number,
// description and source.
#pragma once

#include <caldrix/uerror.h>

#include <QString>
#include <cstdint>

namespace caldrix {

struct LoaderError
{
    std::int32_t number = 0;  // as the host sees it (errorNumber(code) for our own codes)
    QString description;

    // One of the control's own codes with its fixed text.
    static LoaderError of(int code) { return {errorNumber(code), errorText(code)}; }
    // One of the control's own codes carrying another text (uCommFailure).
    static LoaderError of(int code, const QString& text) { return {errorNumber(code), text}; }
};

} // namespace caldrix
