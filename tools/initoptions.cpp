/*
 * Turns the command line into an InitOptions and supplies the --help and --version texts.
 * parseOptions checks the syntax, then deals in turn with help or version, backup, journal check,
 * and last creating or copying a database. The earlier stages return early, so fields set further
 * down keep their defaults. serverOf chooses between the xs.mdb file and a PostgreSQL server for
 * the last two stages. A refusal is an InitError from badCommandLine, which main prints before it
 * exits with 1.
 */
#include "tools/initoptions.h"

#include "tools/demodata.h"
#include "tools/initerror.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

// These names both declare the options and query them, so the two uses cannot drift apart.
const QString dirOption = QStringLiteral("dir");
const QString adminOption = QStringLiteral("admin");
const QString passwordStdinOption = QStringLiteral("password-stdin");
const QString demoOption = QStringLiteral("demo");
const QString studentsOption = QStringLiteral("students");
const QString helpOption = QStringLiteral("help");
const QString versionOption = QStringLiteral("version");
const QString engineOption = QStringLiteral("engine");
const QString copyOption = QStringLiteral("copy-to-server");
// The server's address; the password comes from the passfile or the PostgreSQL environment.
const char *const serverOptions[] = {"host", "port", "dbname", "user", "passfile", "schema"};
const QString backupOption = QStringLiteral("backup");
const QString verifyJournalOption = QStringLiteral("verify-journal");

// Returns the error instead of throwing it, so that the throw stands at the caller, where the end
// of the path is visible.
InitError badCommandLine(const QString &reason)
{
    return InitError(
        QStringLiteral("命令行有误 / bad command line: %1\n用 --help 查看用法 / see --help").arg(reason));
}

// toInt clears isNumber for text such as "12a", for an empty value and for a number too large for
// int, so these are refused like 0. The typed text goes into the message last: a "%1" inside it is
// then not taken for a marker.
int studentCount(const QString &text)
{
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    if (!isNumber || count < 1 || count > demo::maxStudents)
        throw badCommandLine(
            QStringLiteral("--students 须为 1 到 %1 之间的整数 / --students takes a whole number "
                           "from 1 to %1, not \"%2\"")
                .arg(demo::maxStudents)
                .arg(text));
    return count;
}

// Gives nullopt for the xs.mdb file and a location for a server, and throws when the options
// contradict each other.
std::optional<db::Location> serverOf(const QCommandLineParser &parser)
{
    // Without --engine this is an empty string. Case and outer spaces do not count: " PostgreSQL"
    // is accepted.
    const QString engine = parser.value(engineOption).trimmed().toLower();
    // --copy-to-server implies a server, so --engine may be left out beside it.
    const bool server = engine == QLatin1String("postgresql") || parser.isSet(copyOption);
    // isSet keeps a missing --engine from being refused as an unknown engine.
    if (parser.isSet(engineOption) && engine != QLatin1String("postgresql") &&
        engine != QLatin1String("sqlite"))
        throw badCommandLine(
            QStringLiteral("--engine 只能是 sqlite 或 postgresql / --engine is sqlite or postgresql"));
    // An address without a server engine is an error: with --host alone, ignoring it would quietly
    // work on the local file instead.
    if (!server) {
        for (const char *key : serverOptions)
            if (parser.isSet(QString::fromUtf8(key)))
                throw badCommandLine(
                    QStringLiteral("--%1 只能与 --engine postgresql 一起使用 / --%1 goes with "
                                   "--engine postgresql")
                        .arg(QString::fromUtf8(key)));
        return std::nullopt;
    }
    // With --engine sqlite this point is reached only through --copy-to-server, as server would be
    // false otherwise.
    if (engine == QLatin1String("sqlite"))
        throw badCommandLine(
            QStringLiteral("--copy-to-server 需要 --engine postgresql / --copy-to-server needs "
                           "--engine postgresql"));
    // Options not given leave their fields as empty strings; settingFor later leaves such keys out
    // of the quorvane.ini text.
    db::Location location;
    location.engine = db::Location::Engine::Postgresql;
    location.host = parser.value(QStringLiteral("host"));
    location.port = parser.value(QStringLiteral("port"));
    location.dbname = parser.value(QStringLiteral("dbname"));
    location.user = parser.value(QStringLiteral("user"));
    location.passfile = parser.value(QStringLiteral("passfile"));
    location.schema = parser.value(QStringLiteral("schema"));
    return location;
}

} // namespace

// The order of the checks matters: each early return settles what the run does, and the checks
// below it no longer apply.
InitOptions parseOptions(const QStringList &arguments, const QString &defaultDir)
{
    QCommandLineParser parser;
    // An entry with a value name, such as DIR, takes a value; one without is a plain switch. An
    // option must be declared here or in the loop below, or parse refuses it.
    parser.addOptions({
        {dirOption, QString(), QStringLiteral("DIR")},
        {adminOption, QString(), QStringLiteral("NAME")},
        {passwordStdinOption, QString()},
        {demoOption, QString()},
        {studentsOption, QString(), QStringLiteral("N")},
        {backupOption, QString(), QStringLiteral("FILE")},
        {{QStringLiteral("h"), helpOption}, QString()},
        {{QStringLiteral("v"), versionOption}, QString()},
        {engineOption, QString(), QStringLiteral("ENGINE")},
        {copyOption, QString()},
        {verifyJournalOption, QString()},
    });
    for (const char *key : serverOptions)
        parser.addOption({QString::fromUtf8(key), QString(), QStringLiteral("VALUE")});
    // parse reports an unknown option or a missing value by returning false, whereas process would
    // print and end the program itself. This way main reports it like other refusals.
    if (!parser.parse(arguments))
        throw badCommandLine(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw badCommandLine(QStringLiteral("多余的参数 / unexpected argument \"%1\"")
                                 .arg(parser.positionalArguments().first()));

    InitOptions options;
    options.help = parser.isSet(helpOption);
    options.version = parser.isSet(versionOption);
    // Help wins over contradictions checked further down: "--help --students 0" still shows the
    // help. An unknown option or a stray argument has been refused by now. dir stays empty, which
    // main does not reach in this case.
    if (options.help || options.version)
        return options;
    options.dir = parser.isSet(dirOption) ? parser.value(dirOption) : defaultDir;
    // An absent admin means the name is still to be asked for, so an empty one is refused here;
    // when set, it holds a non-empty trimmed name.
    if (parser.isSet(adminOption)) {
        options.admin = parser.value(adminOption).trimmed();
        if (options.admin->isEmpty())
            throw badCommandLine(
                QStringLiteral("--admin 的用户名不能为空 / the --admin name must not be empty"));
    }
    if (parser.isSet(backupOption)) {
        if (parser.isSet(adminOption) || parser.isSet(passwordStdinOption) || parser.isSet(demoOption) ||
            parser.isSet(studentsOption))
            throw badCommandLine(
                QStringLiteral("--backup 只能与 --dir 一起使用 / --backup goes with --dir only"));
        // Even --engine sqlite counts as naming a server here, since the test is whether the
        // option was given, not its value.
        const bool serverNamed =
            parser.isSet(engineOption) || parser.isSet(copyOption) ||
            std::any_of(std::begin(serverOptions), std::end(serverOptions),
                        [&](const char *key) { return parser.isSet(QString::fromUtf8(key)); });
        if (serverNamed)
            throw badCommandLine(QStringLiteral(
                "--backup 只备份 xs.mdb；服务器上的数据库请用服务器自己的备份工具（如 pg_dump） / "
                "--backup copies xs.mdb; a server is backed up with its own tools (pg_dump)"));
        // Trimming serves only this test; the file name is kept below exactly as typed, spaces
        // included.
        if (parser.value(backupOption).trimmed().isEmpty())
            throw badCommandLine(
                QStringLiteral("--backup 的文件名不能为空 / the --backup file must not be empty"));
        options.backup = parser.value(backupOption);
        return options;
    }
    // Engine and address options are let through, because a server's journal can be checked too;
    // serverOf judges whether they fit together.
    if (parser.isSet(verifyJournalOption)) {
        if (parser.isSet(adminOption) || parser.isSet(passwordStdinOption) || parser.isSet(demoOption) ||
            parser.isSet(studentsOption) || parser.isSet(copyOption))
            throw badCommandLine(
                QStringLiteral("--verify-journal 只与 --dir 或服务器的地址一起使用 / "
                               "--verify-journal goes with --dir or a server's address only"));
        options.verifyJournal = true;
        // When this is nullopt, main checks xs.mdb in dir.
        options.server = serverOf(parser);
        return options;
    }
    options.passwordFromStdin = parser.isSet(passwordStdinOption);
    if (parser.isSet(studentsOption) && !parser.isSet(demoOption))
        throw badCommandLine(
            QStringLiteral("--students 只能与 --demo 一起使用 / --students goes with --demo"));
    // demoStudents stays unset without --demo, and that alone means no demo data. "--demo
    // --students 300" gives 300, "--demo" the default.
    if (parser.isSet(demoOption))
        options.demoStudents =
            parser.isSet(studentsOption) ? studentCount(parser.value(studentsOption)) : demo::defaultStudents;
    options.server = serverOf(parser);
    options.copyToServer = parser.isSet(copyOption);
    // The optionals are tested for being set, not for their value. --students needs no mention:
    // without --demo it was refused above.
    if (options.copyToServer && (options.admin || options.passwordFromStdin || options.demoStudents))
        throw badCommandLine(
            QStringLiteral("--copy-to-server 搬移已有的数据，不与 --admin、--password-stdin、--demo 合用 / "
                           "--copy-to-server moves the existing data and takes no --admin, "
                           "--password-stdin or --demo"));
    return options;
}

// QUORVANE_VERSION has to be a string literal, since QStringLiteral builds its data at compile
// time.
QString versionText()
{
    return QStringLiteral("quorvane-init %1\n").arg(QStringLiteral(QUORVANE_VERSION));
}

// Each arg call replaces the lowest-numbered marker wherever it occurs: %1 the default school
// size, %2 the largest, %3 the folder. The folder comes last so that a "%" in its path is left
// alone.
QString usage(const QString &defaultDir)
{
    return QStringLiteral(
               "用法 / usage: quorvane-init [--dir 目录] [--admin 用户名] [--password-stdin] [--demo] "
               "[--students N]\n"
               "                     quorvane-init [--dir 目录] --backup 文件\n"
               "                     quorvane-init [--dir 目录 | --engine postgresql …] --verify-journal\n"
               "\n"
               "新建数据库文件 xs.mdb，含九个数据表和第一位超级用户。已存在的 xs.mdb 不作任何改动。\n"
               "Creates xs.mdb with its nine tables and the first super user. An existing xs.mdb is left "
               "untouched.\n"
               "\n"
               "  --dir 目录          xs.mdb 所在的目录，默认为 %3\n"
               "                      directory of xs.mdb; default: %3\n"
               "  --admin 用户名      超级用户的用户名；不给出时在终端上询问\n"
               "                      user name of the super user; asked on the terminal when missing\n"
               "  --password-stdin    从标准输入读取一行作为口令，而不在终端上询问两次\n"
               "                      read the password as one line of standard input instead of asking "
               "twice\n"
               "  --demo              加入演示数据：约 %1 名学生的一所学校\n"
               "                      add demo data: a school of about %1 students\n"
               "  --students N        与 --demo 合用：约 N 名学生（1 到 %2，至少 8 个班），供性能测试\n"
               "                      with --demo: about N students (1 to %2, at least 8 classes), for "
               "benchmarks\n"
               "  --engine postgresql 在 PostgreSQL 服务器上建立数据表和超级用户，而不是 xs.mdb\n"
               "                      make the tables and the super user on a PostgreSQL server instead\n"
               "  --host, --port, --dbname, --user, --passfile, --schema\n"
               "                      服务器的地址；口令来自 passfile 或 PGPASSWORD，不在命令行上\n"
               "                      the server's address; the password comes from the passfile or "
               "PGPASSWORD, never the command line\n"
               "  --copy-to-server    把 --dir 中已有的 xs.mdb 在一个事务中搬到空的服务器数据库，并核对行数\n"
               "                      move the existing xs.mdb of --dir into an empty server database in one "
               "transaction and check the row counts\n"
               "  --backup 文件       不新建：把已有的 xs.mdb 在线备份到该文件（可在运行中定时执行）\n"
               "                      instead: copy the existing xs.mdb into FILE while it may be in use\n"
               "  --verify-journal    "
               "不新建：逐行核对操作记录的哈希链，指出第一条不符的记录（被改、删或插入）\n"
               "                      instead: check the journal's hash chain line by line and name the "
               "first "
               "line that does not match (edited, deleted or inserted); exit status 1 then\n"
               "  -h, --help          显示本说明 / show this help\n"
               "  -v, --version       显示版本号 / show the version\n"
               "\n"
               "测试设置 / test setting:\n"
               "  QUORVANE_PASSWORD_ITERATIONS=n   降低口令保护的迭代次数，仅供自动测试使用\n"
               "                                   lowers the password iteration count; for automated tests "
               "only\n")
        .arg(demo::defaultStudents)
        .arg(demo::maxStudents)
        .arg(QDir::toNativeSeparators(defaultDir));
}
