// Random texts from OpenSSL's generator.
#include "W58Demo.h"
#include "demo_internal.h"

#include <openssl/rand.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace w58admin {

// Builds random texts by drawing one byte at a time from OpenSSL and mapping it onto an alphabet,
// here the 62 letters and digits.
QString RandomText(int length)
{
    return demo::RandomTextFrom(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

QString demo::RandomTextFrom(QStringView alphabet, int length)
{
    const int size = int(alphabet.size());
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        // With 62 characters the limit is 256 - 8 = 248, so bytes 248 to 255 are redrawn.
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            throw std::runtime_error("random generator failed");
        // Rejection keeps every character equally likely.
        if (byte < 256 - 256 % size)
            text.append(alphabet[byte % size]);
    }
    return text;
}

} // namespace w58admin
