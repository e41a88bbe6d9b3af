/*
 * Builds and runs a private PostgreSQL server inside a temporary folder. The constructor goes
 * through initdb, the access rules, the start, a passfile and the creation of the database in that
 * order, and stops at the first step that fails with the reason in problem_. External programs run
 * through tool(), which sets their environment and records failures. As the server listens on a
 * socket in the same folder, the folder's path doubles as the host name in location(),
 * passfileLine() and run().
 */
#include "tests/support/ownserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

// initdb and pg_ctl are started from this folder by full path; psql, in run(), is looked up
// through PATH.
const QString bin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// The server refuses to run as root; a test run as root (CI) runs it as nobody.
QStringList asServerOwner(const QString &program, const QStringList &arguments)
{
    if (::geteuid() != 0)
        return QStringList{program} + arguments;
    // The "--" ends runuser's own options, so that ones such as -D reach the program instead.
    return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                       QStringLiteral("--"), program} +
           arguments;
}

} // namespace

QString OwnServer::escaped(const QString &field)
{
    QString text = field;
    // Backslashes go first; otherwise those added for the colons would be doubled as well. The
    // field a:b\c becomes a:b\\c and then a\:b\\c.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return text;
}

OwnServer::OwnServer()
{
    if (!root_.isValid()) {
        problem_ = QStringLiteral("no temporary folder");
        return;
    }
    QFile::setPermissions(root_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
    const QString data = root_.filePath(QStringLiteral("data"));
    const QString pwfile = root_.filePath(QStringLiteral("pwfile"));
    QFile secret(pwfile);
    if (!secret.open(QIODevice::WriteOnly)) {
        problem_ = QStringLiteral("cannot write the password file");
        return;
    }
    // initdb takes the superuser's password from the first line of this file, unescaped, unlike in
    // a passfile.
    secret.write(QByteArray(password) + '\n');
    secret.close();
    // Under root the tools run as nobody, who must own the folder to create the data directory in
    // it and must be able to read the password file.
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody ||
            ::chown(QFile::encodeName(root_.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0 ||
            ::chown(QFile::encodeName(pwfile).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem_ = QStringLiteral("cannot hand the folder to nobody");
            return;
        }
    }
    // The files need not survive a crash, so --no-sync skips flushing them to disk. A failure has
    // already been put into problem_ by tool(), so returning is enough.
    if (!tool(bin + QStringLiteral("initdb"),
              {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(user),
               QStringLiteral("--pwfile=") + pwfile, QStringLiteral("--auth=scram-sha-256"),
               QStringLiteral("--encoding=UTF8"), QStringLiteral("--no-locale"),
               QStringLiteral("--no-sync")}))
        return;
    // The user of the program only; anyone else is turned away by the rules, not by a password.
    QFile rules(QDir(data).filePath(QStringLiteral("pg_hba.conf")));
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        problem_ = QStringLiteral("cannot write pg_hba.conf");
        return;
    }
    // PostgreSQL applies the first rule that matches, so the line for the one user must stand
    // before the one that rejects everybody. The server reads the rules when it starts, hence they
    // are written before pg_ctl runs.
    rules.write("local all quorvane scram-sha-256\nlocal all all reject\n");
    rules.close();
    // With -w pg_ctl returns only once the server accepts connections, which the "create database"
    // below relies on. The empty listen_addresses turns TCP off. The port stays at its default,
    // 5432, the one named in location() and passfileLine().
    if (!tool(bin + QStringLiteral("pg_ctl"),
              {QStringLiteral("-D"), data, QStringLiteral("-l"), root_.filePath(QStringLiteral("server.log")),
               QStringLiteral("-w"), QStringLiteral("start"), QStringLiteral("-o"),
               QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -c fsync=off")
                   .arg(root_.path())}))
        return;
    const QString passfile = root_.filePath(QStringLiteral("own.pgpass"));
    QFile own(passfile);
    own.open(QIODevice::WriteOnly);
    // The "*" matches any database, since run() connects to "postgres" and not to the database the
    // tests use.
    own.write(passfileLine(QStringLiteral("*"), escaped(QString::fromLatin1(password))).toUtf8());
    own.close();
    // libpq ignores a passfile that the group or others can access, so only the owner keeps
    // rights. Under root that owner has to be nobody, as psql runs under that user too.
    own.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (::chown(QFile::encodeName(passfile).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            problem_ = QStringLiteral("cannot hand the passfile to nobody");
    }
    if (problem_.isEmpty())
        run(QStringLiteral("create database quorvane"));
}

// The body runs before root_ is destroyed, so the server is stopped before its folder is removed.
// The immediate mode skips the orderly shutdown, whose result would be deleted anyway. After a
// constructor that gave up early, pg_ctl merely fails and the result is not looked at.
OwnServer::~OwnServer()
{
    if (root_.isValid())
        tool(bin + QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), root_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
              QStringLiteral("immediate"), QStringLiteral("stop")});
}

db::Location OwnServer::location(const QString &passfile) const
{
    db::Location server;
    server.engine = db::Location::Engine::Postgresql;
    // libpq takes a host that begins with a slash as the folder of a unix socket.
    server.host = root_.path();
    server.port = QStringLiteral("5432");
    server.dbname = QStringLiteral("quorvane");
    server.user = QString::fromLatin1(user);
    server.passfile = passfile;
    return server;
}

QString OwnServer::passfileLine(const QString &database, const QString &writtenPassword) const
{
    // libpq looks a socket folder other than its default up under the folder itself.
    return QStringLiteral("%1:5432:%2:%3:%4\n")
        .arg(escaped(root_.path()), database, QString::fromLatin1(user), writtenPassword);
}

// The fast mode disconnects clients and rolls back their open transactions instead of waiting for
// them to leave. pg_ctl reuses the options of the earlier start, so the socket stays in the same
// folder.
bool OwnServer::restart()
{
    return tool(bin + QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), root_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")});
}

bool OwnServer::run(const QString &statement)
{
    // -X ignores a personal psqlrc, and -w makes a missing password an error instead of a prompt
    // that nobody would answer. Being connected to "postgres" leaves the database "quorvane" free
    // to be dropped and created.
    return tool(QStringLiteral("psql"),
                {QStringLiteral("-XAtqw"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                 QStringLiteral("-h"), root_.path(), QStringLiteral("-U"), QString::fromLatin1(user),
                 QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"), statement});
}

bool OwnServer::tool(const QString &program, const QStringList &arguments)
{
    const QStringList command = asServerOwner(program, arguments);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSFILE"), root_.filePath(QStringLiteral("own.pgpass")));
    // These would otherwise leak in from a run that points libpq at the shared server, and fill in
    // whatever a command leaves out.
    for (const char *variable : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE"})
        environment.remove(QString::fromLatin1(variable));
    process.setProcessEnvironment(environment);
    // The tools may run as nobody, who might not be allowed into the folder the test was started
    // from.
    process.setWorkingDirectory(root_.path());
    process.start(command.first(), command.mid(1));
    // A program that cannot start, crashes, returns non-zero or takes over 60 seconds counts as
    // failed. A later success does not clear problem_, which keeps the latest failure.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    problem_ =
        QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return false;
}
