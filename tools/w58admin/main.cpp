#include "W58AdminCommands.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <windows.h>

namespace {

// A Windows console shows bytes in its own code page (852 on a Hungarian Windows), so UTF-8
// text written to it would show "├í" for "á", and what is typed there arrives in that code page.
// On a console the streams go through the wide calls instead, as UTF-8 on this side; pipes and
// files keep plain UTF-8 bytes.
class ConsoleDevice : public QIODevice
{
public:
    explicit ConsoleDevice(HANDLE console, OpenMode mode) : m_console(console)
    {
        open(mode | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_pending.isEmpty() && !m_ended) {
            wchar_t buffer[1024];
            DWORD count = 0;
            if (!ReadConsoleW(m_console, buffer, DWORD(std::size(buffer)), &count, nullptr) || count == 0) {
                m_ended = true;
            } else {
                QString text = QString::fromWCharArray(buffer, qsizetype(count));
                // Ctrl+Z typed at the start of a line ends the input, as it does for every
                // console program.
                const qsizetype end = text.indexOf(QChar(0x1a));
                if (end >= 0) {
                    text.truncate(end);
                    m_ended = true;
                }
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                m_pending = text.toUtf8();
            }
        }
        if (m_pending.isEmpty())
            return m_ended ? -1 : 0;
        const qint64 count = std::min<qint64>(maxSize, m_pending.size());
        std::copy_n(m_pending.constData(), count, data);
        m_pending.remove(0, count);
        return count;
    }

    qint64 writeData(const char* data, qint64 size) override
    {
        // A character split between two writes is held back by the decoder until it is whole.
        const QString text = m_decoder.decode(QByteArrayView(data, size));
        const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
        qsizetype left = text.size();
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(m_console, next, DWORD(std::min<qsizetype>(left, 4096)), &written, nullptr) ||
                written == 0)
                return -1;
            next += written;
            left -= qsizetype(written);
        }
        return size;
    }

private:
    HANDLE m_console;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QByteArray m_pending;
    bool m_ended = false;
};

// The standard handle when it is a console, else null.
HANDLE Console(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// A stream on the console when the standard handle is one, else on the C stream.
std::unique_ptr<QTextStream> Stream(DWORD which, FILE* file, std::unique_ptr<QIODevice>& device)
{
    const QIODevice::OpenMode mode = which == STD_INPUT_HANDLE ? QIODevice::ReadOnly : QIODevice::WriteOnly;
    if (const HANDLE console = Console(which)) {
        device = std::make_unique<ConsoleDevice>(console, mode);
        return std::make_unique<QTextStream>(device.get());
    }
    return std::make_unique<QTextStream>(file, mode);
}

} // namespace
#endif

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = w58admin::MakeApplication(argc, argv);
#ifdef _WIN32
    std::unique_ptr<QIODevice> inDevice, outDevice, errDevice;
    const std::unique_ptr<QTextStream> in = Stream(STD_INPUT_HANDLE, stdin, inDevice);
    const std::unique_ptr<QTextStream> out = Stream(STD_OUTPUT_HANDLE, stdout, outDevice);
    const std::unique_ptr<QTextStream> err = Stream(STD_ERROR_HANDLE, stderr, errDevice);
    const int status = w58admin::Dispatch(app->arguments().mid(1), *in, *out, *err);
    out->flush();
    err->flush();
    return status;
#else
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return w58admin::Dispatch(app->arguments().mid(1), in, out, err);
#endif
}
