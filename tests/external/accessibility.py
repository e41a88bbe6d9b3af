"""The login window, a message box and the main window, found and used through AT-SPI alone."""

import subprocess
import sys
import time

import pyatspi

WORK = sys.argv[1]
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)
    return condition


def wait_for(find, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under us while windows open and close
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def application(process):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None
    return wait_for(find)


def window(app, title):
    return wait_for(lambda: next((w for w in app if w is not None and w.name == title), None))


def descendant(root, role, name):
    return wait_for(lambda: pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name))


def texts_of(root):
    found = pyatspi.findAllDescendants(root, lambda node: node is not None and node.getRole() == pyatspi.ROLE_LABEL)
    return [node.name for node in found]


def type_into(field, text):
    field.queryEditableText().setTextContents(text)


def press(button):
    button.queryAction().doAction(0)


def start(folder, what):
    """Starts the copy of the program in folder; its process and its node on the bus, or None."""
    program = subprocess.Popen([f"{WORK}/{folder}/quorvane"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = application(program)
    if not check(app is not None, what + " shows up on the accessibility bus"):
        program.kill()
        return None
    return program, app


def message_box(app, shows):
    """The window with a label for which shows(text) holds, and its button reading 确定."""
    box = wait_for(lambda: next((w for w in app if w is not None and any(shows(t) for t in texts_of(w))), None))
    ok = descendant(box, pyatspi.ROLE_PUSH_BUTTON, "确定") if box else None
    return box, ok


def without_database():
    started = start("empty", "the program without xs.mdb")
    if not started:
        return
    program, app = started
    box, ok = message_box(app, lambda text: "xs.mdb" in text)
    check(box is not None, "its message names xs.mdb")
    if check(ok is not None, "its message has a button reading 确定"):
        press(ok)
    check(program.wait(timeout=10) == 1, "after 确定 the program ends with exit code 1")


def logging_in():
    started = start("school", "the program")
    if not started:
        return
    program, app = started
    login = window(app, "登录")
    check(login is not None, "the login window is found by its title 登录")
    name = descendant(login, pyatspi.ROLE_TEXT, "用户名：")
    password = descendant(login, pyatspi.ROLE_PASSWORD_TEXT, "密码")
    enter = descendant(login, pyatspi.ROLE_PUSH_BUTTON, "登陆")
    check(name is not None, "the name field is found by its label 用户名：")
    check(password is not None, "the password field is found by its label 密码")
    check(enter is not None, "the login button is found by its caption 登陆")
    if None in (name, password, enter):
        program.kill()
        return

    type_into(name, "张老师")
    type_into(password, "wrong")
    press(enter)
    box, ok = message_box(app, lambda text: text == " 密码错误！")
    check(box is not None, "a wrong password shows the message 密码错误！")
    if check(ok is not None, "the message box's button reads 确定"):
        press(ok)

    type_into(password, "Mima-2026")
    press(enter)
    main = window(app, "Quorvane")
    check(main is not None, "logging in opens the main window")
    if main is not None:
        bar = descendant(main, pyatspi.ROLE_MENU_BAR, "")
        captions = [item.name for item in bar] if bar else []
        check(captions == ["系统管理 (O)", "班级管理(P)", "学籍管理(T)", "学生交费管理(M)", "课程管理(R)", "成绩管理(F)"],
              "the main window's menus are found by their captions: " + " ".join(captions))
        check(any("张老师" in text for text in texts_of(main)), "the status bar names the operator 张老师")
    program.kill()
    program.wait()


without_database()
logging_in()
if FAILURES:
    print(f"{len(FAILURES)} check(s) failed", flush=True)
sys.exit(1 if FAILURES else 0)
