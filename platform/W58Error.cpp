/*
 * Keeps the QString beside the UTF-8 copy, so message() needs no conversion back.
 */
#include "W58Error.h"

namespace w58::platform {

W58Error::W58Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace w58::platform
