// The library's one export: the factory the host calls by the class name
// taken from the type name "Caldrix.Ferrovin".
#include "../src/ferrovin.h"

#include <QtGlobal>
#include <cstring>

extern "C" Q_DECL_EXPORT QObject* ovrin_create_control(const char* className, QObject* parent)
{
    if (className && std::strcmp(className, "Ferrovin") == 0)
        return new caldrix::Ferrovin(parent);
    return nullptr;
}
