// 每日签到: 登录, 回到主选单, 然后离站。
//
// 帐号和密码取自站点的第 1、2 条自动回复 (触发文字留空), 见 login.js。
// 每天运行一次, 例如在 crontab 里:
//   0 8 * * *  vetra-cli script /usr/share/vetra/scripts/checkin.js bbs.example.org --site 站点设置文件 --seconds 120

const ACCOUNT_PROMPT = /请输入代号|請輸入代號|帐号|帳號|代号:|login:/i;
const PASSWORD_PROMPT = /密码|密碼|password:/i;
const ANY_KEY = /按任意键|按任意鍵|任意键继续|任意鍵繼續|\[按.*键\]|Press any key/i;
const MAIN_MENU = /主选单|主選單|主功能表/;
const BAD_PASSWORD = /密码错误|密碼錯誤|密碼不對|密码不对/;
const AFTER_LOGIN = new RegExp([MAIN_MENU.source, ANY_KEY.source, BAD_PASSWORD.source].join("|"), "i");
const LEAVE_QUESTION = /确定要离开|確定要離開|离开本站吗|離開本站嗎|\[y\/N\]/i;

function* logIn() {
    if (!(yield vetra.waitFor(ACCOUNT_PROMPT, { timeout: 20000 }))) throw new Error("没有等到输入帐号的提示");
    vetra.sendReply(1);
    if (!(yield vetra.waitFor(PASSWORD_PROMPT))) throw new Error("没有等到输入密码的提示");
    vetra.sendReply(2);
    // 登录后常有几页“按任意键继续”, 直到主选单。每次送出后先等站方换画面。
    for (let page = 0; page < 10; ++page) {
        yield vetra.sleep(500);
        const m = yield vetra.waitFor(AFTER_LOGIN, { timeout: 10000 });
        if (!m) break;
        if (MAIN_MENU.test(m[0])) return;
        if (BAD_PASSWORD.test(m[0])) throw new Error("帐号或密码不对");
        vetra.key("Enter");
    }
    throw new Error("登录后没有看到主选单");
}

let signedIn = false;
vetra.onDisconnect(() => {
    if (signedIn) vetra.notify("签到完成: " + vetra.site.name);
    vetra.exit(signedIn ? 0 : 1);
});

vetra.run(function* () {
    yield* logIn();
    signedIn = true;
    vetra.key("g");                            // (G)oodbye
    if (yield vetra.waitFor(LEAVE_QUESTION, { timeout: 5000 })) vetra.send("y\n");
    // 站方断线时 onDisconnect 结束脚本; 不断线就在 10 秒后结束。
    yield vetra.sleep(10000);
    vetra.notify("已签到, 但站方没有断线");
});
