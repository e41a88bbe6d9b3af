#!/usr/bin/python3
"""Runs the commands of the README's server section, as written, against the throw-away server that
scripts/server-tests.sh started, so that the README cannot drift from what works.

The commands are those of the ```bash blocks of the Chinese section (the English section must hold the
very same blocks), run in order by bash in a terminal of their own, which answers the password
questions. What stands for the school's server is mapped, and only that:
  runuser -u postgres -- CMD     CMD as the throw-away server's owner, as its superuser
  /etc/postgresql/15/main/       the throw-away server's data folder
  systemctl reload|restart postgresql   pg_ctl reload|restart of the throw-away server
  apt-get install PACKAGE        a check that the package is installed
  db.school.lan                  the folder of the server's socket
  /var/backups/, ~ , /home/office/   folders of this run
  build/                         the build folder
The ```ini block becomes a desk's quorvane.ini, and the program's own start (quorvane-startup) must
accept it at once and again after the restore. The server asks the user office for its password, as the
school's server does over the network.

  readme_server.py README.md BUILD_DIR
Environment: PG_ROOT (socket folder, data in PG_ROOT/data), PG_BIN, RUN_AS (a command prefix that
runs as the server's owner, or empty), PGUSER (the superuser).
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile

OFFICE_PASSWORD = "Ab:c\\d"  # as the README types it at createuser's question
ADMIN_PASSWORD = "readme-admin-1"


def blocks(text, start, stop):
    """The fenced blocks (kind, text) between the heading start and the next heading stop."""
    section = text[text.index(start):]
    section = section[:section.index(stop, len(start))]
    found = []
    for match in re.finditer(r"^( *)```(\w+)\n(.*?)^ *```$", section, re.M | re.S):
        indent = len(match.group(1))
        lines = [line[indent:] for line in match.group(3).splitlines()]
        found.append((match.group(2), "\n".join(lines) + "\n"))
    return found


def mapped(command, places):
    for school, here in places:
        command = command.replace(school, here)
    return command


def run_in_terminal(script, answer, env):
    """Runs the bash script in a terminal of its own; each question it asks is answered. Returns
    (exit status, what the terminal showed)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve("/bin/bash", ["bash", "-euo", "pipefail", "-c", script], env)
    shown = b""
    pending = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
            pending += chunk
            continue
        # Nothing more for a while and the last line is not finished: a question.
        if pending and not pending.endswith(b"\n"):
            os.write(fd, answer.encode() + b"\n")
            pending = b""
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), shown.decode(errors="replace")


def psql(env, query):
    """The answer of the server's superuser to a query on the database quorvane."""
    command = ["psql", "-XAtq", "-h", env["PG_ROOT"], "-U", env["PGUSER"], "-d", "quorvane", "-c", query]
    return subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout.strip()


def fail(message):
    print("README server steps: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    text = open(readme, encoding="utf-8").read()
    chinese = blocks(text, "## 多个工作台：PostgreSQL 服务器", "\n## ")
    english = blocks(text, "### Several desks: a PostgreSQL server", "\n## ")
    if chinese != english:
        fail("the Chinese and the English server sections show different commands")
    if not any(kind == "ini" for kind, _ in chinese):
        fail("no quorvane.ini in the server section")

    env = dict(os.environ)
    root, pg_bin = env["PG_ROOT"], env["PG_BIN"]
    work = tempfile.mkdtemp(prefix="quorvane-readme.")
    os.chmod(work, 0o755)
    home, backups, desk = (os.path.join(work, name) for name in ("home", "backups", "desk"))
    for folder in (home, backups, desk):
        os.makedirs(folder)
        os.chmod(folder, 0o755)
    env["HOME"] = home
    # The terminal is read by nobody: psql's pager would wait there for a key.
    env["PSQL_PAGER"] = "cat"
    places = [("/etc/postgresql/15/main/", root + "/data/"), ("db.school.lan", root),
              ("/var/backups/", backups + "/"), ("/home/office/", home + "/"), ("build/", build + "/")]
    shims = f"""
runuser() {{
  [ "$1 $2 $3" = "-u postgres --" ] || {{ echo "runuser: only -u postgres -- is mapped" >&2; return 1; }}
  shift 3
  PGHOST={root} PGUSER={env['PGUSER']} command $RUN_AS "$@"
}}
systemctl() {{
  [ "$2" = postgresql ] || return 1
  case "$1" in
    reload) command $RUN_AS {pg_bin}/pg_ctl -D {root}/data reload >/dev/null ;;
    restart) command $RUN_AS {pg_bin}/pg_ctl -D {root}/data -w -m fast restart >/dev/null ;;
    *) return 1 ;;
  esac
}}
apt-get() {{ [ "$1" = install ] && shift && dpkg -s "$@" >/dev/null; }}
"""
    # The server asks office for its password on the socket too, as the school's does on the network.
    rules = os.path.join(root, "data", "pg_hba.conf")
    with open(rules, encoding="utf-8") as kept:
        original = kept.read()
    with open(rules, "w", encoding="utf-8") as changed:
        changed.write("local all office scram-sha-256\n" + original)

    has_chinese_locale = "zh_CN.utf8" in subprocess.run(["locale", "-a"], capture_output=True,
                                                         text=True).stdout
    started = 0
    for kind, block in chinese:
        if kind == "ini":
            with open(os.path.join(desk, "quorvane.ini"), "w", encoding="utf-8") as ini:
                ini.write(mapped(block, places))
            started = check_desk(build, desk, env)
            continue
        if "lc_messages" in block and not has_chinese_locale:
            print("README server steps: lc_messages left out: no zh_CN.UTF-8 locale on this machine")
            continue
        answer = ADMIN_PASSWORD if "quorvane-init" in block else OFFICE_PASSWORD
        status, shown = run_in_terminal(shims + mapped(block, places), answer, env)
        if status != 0:
            fail(f"this block failed ({status}):\n{block}\n{shown}")
        print("README server steps: ran\n" + block.rstrip())
    # The configuration the README wrote holds no error the server would skip over. What the
    # throw-away server is given on its command line (no TCP port) outweighs the file, as it should.
    if psql(env, "select count(*) from pg_file_settings f where error is not null and not exists "
                 "(select 1 from pg_settings s where s.name = f.name and s.source = 'command line')") != "0":
        fail("postgresql.conf holds a setting the server refuses")
    if psql(env, "select count(*) from pg_hba_file_rules where error is not null") != "0":
        fail("pg_hba.conf holds a line the server refuses")
    if psql(env, "select count(*) from pg_hba_file_rules where 'office' = any(user_name) "
                 "and 'quorvane' = any(database) and auth_method = 'scram-sha-256'") == "0":
        fail("pg_hba.conf does not let office in with its password")
    # The restored database holds the super user the init made, and a desk starts on it.
    if psql(env, "select count(*) from use") != "1":
        fail("the restored database does not hold the super user")
    if not started or not check_desk(build, desk, env):
        fail("the desk did not start on the server")
    shutil.rmtree(work, ignore_errors=True)


def check_desk(build, desk, env):
    start = subprocess.run([os.path.join(build, "bench", "quorvane-startup"), desk],
                           env=dict(env, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True)
    if start.returncode != 0:
        fail(f"the desk's start refused the server:\n{start.stdout}{start.stderr}")
    return True


if __name__ == "__main__":
    main()
