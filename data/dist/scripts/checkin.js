// 每日签到: 登录, 回到主选单, 然后离站。
//
// 帐号和密码取自站点的第 1、2 条自动回复 (触发文字留空), 见 login.js。
// 每天运行一次, 例如在 crontab 里:
//   0 8 * * *  vetra-cli script /usr/share/vetra/scripts/checkin.js bbs.example.org --site 站点设置文件 --seconds 120

const ACCOUNT_PROMPT = /请输入代号|請輸入代號|帐号|帳號|代号:|login:/i;
const PASSWORD_PROMPT = /密码|密碼|password:/i;
const ANY_KEY = /按任意键|按任意鍵|任意键继续|任意鍵繼續|\[按.*键\]|Press any key/i;
const MAIN_MENU = /主选单|主選單|主功能表/;
const BAD_PASSWORD = /密码.{0,4}错误|密碼.{0,4}錯誤|密碼不對|密码不对/;
const AFTER_LOGIN = new RegExp([MAIN_MENU.source, ANY_KEY.source, BAD_PASSWORD.source].join("|"), "i");
const LEAVE_QUESTION = /确定要离开|確定要離開|离开本站吗|離開本站嗎|\[y\/N\]|\(Y\/N\)/i;
const LEAVE_QUESTION_OR_KEY = new RegExp(LEAVE_QUESTION.source + "|" + ANY_KEY.source, "i");

function* logIn() {
    if (!(yield vetra.waitFor(ACCOUNT_PROMPT, { timeout: 20000 }))) throw new Error("没有等到输入帐号的提示");
    vetra.sendReply(1);
    if (!(yield vetra.waitFor(PASSWORD_PROMPT))) throw new Error("没有等到输入密码的提示");
    vetra.sendReply(2);
    yield vetra.sleep(300);
    // 登录后常有几页要按一个键才往下 (不一定写着“按任意键”), 直到主选单。
    for (let page = 0; page < 10; ++page) {
        const m = yield vetra.waitFor(AFTER_LOGIN, { timeout: 3000 });
        if (m && MAIN_MENU.test(m[0])) return;
        if (m && BAD_PASSWORD.test(m[0])) throw new Error("帐号或密码不对");
        vetra.key("Enter");
        yield vetra.sleep(500);
    }
    throw new Error("登录后没有看到主选单");
}

const LEAVE_ITEM = /说拜拜|說拜拜|离开|離開|Goodbye/i;

// 离站: 用 Vetra 认出的主选单里“离开”那一项 (它知道该按哪些键), 认不出时按 G 和 Enter;
// 之后的问题答 y, 要按键的画面按 Enter, 直到站方断线。
function* leave() {
    const board = vetra.screen.board;
    const item = board && board.kind === "menu" ? board.items.find(i => LEAVE_ITEM.test(i.label)) : null;
    if (item) vetra.send(item.keys);
    else { vetra.key("g"); yield vetra.sleep(300); vetra.key("Enter"); }
    for (let step = 0; step < 6; ++step) {
        const m = yield vetra.waitFor(LEAVE_QUESTION_OR_KEY, { timeout: 3000 });
        if (m && LEAVE_QUESTION.test(m[0])) vetra.send("y\n");
        else vetra.key("Enter");
        yield vetra.sleep(500);
    }
}

let signedIn = false;
vetra.onDisconnect(() => {
    if (signedIn) vetra.notify("签到完成: " + vetra.site.name);
    vetra.exit(signedIn ? 0 : 1);
});

vetra.run(function* () {
    yield* logIn();
    signedIn = true;
    yield* leave();
    vetra.notify("已签到, 但站方没有断线");
});
