// 用站点保存的自动回复登录。
//
// 在站点设置的“自动回复”里放两条触发文字为空的回复 (空触发的回复不会自动送出, 只由脚本送出):
//   第 1 条: 帐号, 例如 myid^M
//   第 2 条: 密码, 例如 mypassword^M (可以设为保护的, 脚本看不到它的内容)
// 然后把这个文件设为站点的登录脚本, 或用“工具 › 运行脚本…”运行它。
//
//   vetra-cli script login.js bbs.example.org --site 站点设置文件

const ACCOUNT_PROMPT = /请输入代号|請輸入代號|帐号|帳號|代号:|login:/i;
const PASSWORD_PROMPT = /密码|密碼|password:/i;
const ANY_KEY = /按任意键|按任意鍵|任意键继续|任意鍵繼續|\[按.*键\]|Press any key/i;
const MAIN_MENU = /主选单|主選單|主功能表/;
const BAD_PASSWORD = /密码.{0,4}错误|密碼.{0,4}錯誤|密碼不對|密码不对/;
const AFTER_LOGIN = new RegExp([MAIN_MENU.source, ANY_KEY.source, BAD_PASSWORD.source].join("|"), "i");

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

vetra.run(function* () {
    yield* logIn();
    vetra.notify("已登录 " + vetra.site.name);
});
