#pragma once

#include <QString>

#include <stdexcept>

namespace w58::platform {

// The base of the program's own errors, so that the report of an uncaught error needs no list of
// them. message() is the user's text, shown as it is; what() is its UTF-8 form. detail() is what
// goes under the message (a failed statement's text), empty for most errors.
class W58Error : public std::runtime_error
{
public:
    explicit W58Error(const QString& message);

    virtual QString message() const { return m_message; }
    virtual QString detail() const { return QString(); }

private:
    QString m_message;
};

} // namespace w58::platform
