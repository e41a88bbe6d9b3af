#pragma once

#include <QString>

// The terminal of whoever runs the tool (/dev/tty), kept apart from standard input so that a
// password piped in never mixes with the questions asked here.
class Terminal
{
public:
    // Throws InitError when the tool runs without a terminal.
    Terminal();
    ~Terminal();
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    // Shows the prompt and reads one line, as typed (with echo).
    QString askLine(const QString &prompt);
    // Shows the prompt and reads one line without echoing it.
    QString askHidden(const QString &prompt);
    // Shows the text as it stands: a word between two questions.
    void write(const QString &text);

private:
    QString readLine();

    int fd_ = -1;
};

// One line of standard input, without its line end. Throws InitError when there is none.
QString readStandardInputLine();
