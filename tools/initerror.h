#pragma once

#include <QString>

#include <stdexcept>

// Something quorvane-init refuses or cannot do. It is told to whoever runs the tool, and the tool
// stops with a non-zero exit.
class InitError : public std::runtime_error
{
public:
    explicit InitError(QString message)
        : std::runtime_error(message.toStdString()), message_(std::move(message))
    {
    }

    const QString &message() const { return message_; }

private:
    QString message_;
};
