// 把一个讨论区的文章列表存成文本文件 (在脚本输出文件夹里, 默认 ~/Documents/Vetra)。
//
// 改下面的 BOARD 为讨论区的英文名。帐号和密码取自站点的第 1、2 条自动回复 (见 login.js)。
//   vetra-cli script articles.js bbs.example.org --site 站点设置文件 --seconds 300

const BOARD = "Test";
const MAX_PAGES = 50;

const ACCOUNT_PROMPT = /请输入代号|請輸入代號|帐号|帳號|代号:|login:/i;
const PASSWORD_PROMPT = /密码|密碼|password:/i;
const ANY_KEY = /按任意键|按任意鍵|任意键继续|任意鍵繼續|\[按.*键\]|Press any key/i;
const MAIN_MENU = /主选单|主選單|主功能表/;
const BAD_PASSWORD = /密码.{0,4}错误|密碼.{0,4}錯誤|密碼不對|密码不对/;
const AFTER_LOGIN = new RegExp([MAIN_MENU.source, ANY_KEY.source, BAD_PASSWORD.source].join("|"), "i");
const BOARD_PROMPT = /讨论区名|討論區名|看板名稱|请输入看板|請輸入看板/;
const SELECT_ITEM = /选择讨论区|選擇看板|Select/i;
// 文章行以编号开头, 光标所在的一行前面还有 ">" 或 "●"。
const ARTICLE_ROW = /^[\s>●]*(\d+)\s+\S/;
const ARTICLE_ROW_IN_SCREEN = /^[\s>●]*\d+\s+\S/m;

function clean(text) { return text.replace(/^([\s]*)[>●]/, "$1 ").replace(/\s+$/, ""); }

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

// 画面上的文章: Vetra 认得这个画面时用它认出的列表, 否则取以文章编号开头的行。
function articlesOnScreen() {
    const board = vetra.screen.board;
    if (board && board.kind === "articleList" && board.items)
        return board.items.map(item => clean(vetra.screen.text(item.row)));
    const rows = [];
    for (let r = 0; r < vetra.screen.rows; ++r) {
        const text = clean(vetra.screen.text(r));
        if (ARTICLE_ROW.test(text)) rows.push(text);
    }
    return rows;
}

vetra.run(function* () {
    yield* logIn();
    // 主选单里“选择讨论区”那一项 (Vetra 认出的菜单知道该按的键), 认不出时按 s。
    const menu = vetra.screen.board;
    const select = menu && menu.kind === "menu" ? menu.items.find(i => SELECT_ITEM.test(i.label)) : null;
    if (select) vetra.send(select.keys);
    else vetra.key("s");
    if (!(yield vetra.waitFor(BOARD_PROMPT, { timeout: 5000 }))) throw new Error("没有等到输入讨论区名称的提示");
    vetra.send(BOARD + "\n");
    if (!(yield vetra.waitFor(ARTICLE_ROW_IN_SCREEN, { timeout: 10000 }))) throw new Error("没有看到讨论区 " + BOARD + " 的文章列表");
    yield vetra.sleep(300);

    // 列表常从最新的一页开始: 先记下这一页, 再回到第一篇, 一页页往下翻。
    const seen = new Map();                    // article number -> row
    for (const row of articlesOnScreen()) seen.set(Number(ARTICLE_ROW.exec(row)[1]), row);
    vetra.key("Home");
    yield vetra.sleep(500);
    for (let page = 0; page < MAX_PAGES; ++page) {
        let added = 0;
        for (const row of articlesOnScreen()) {
            const number = Number(ARTICLE_ROW.exec(row)[1]);
            if (!seen.has(number)) { seen.set(number, row); ++added; }
        }
        if (added === 0) break;
        vetra.key("PageDown");
        yield vetra.sleep(500);
    }
    const numbers = Array.from(seen.keys()).sort((a, b) => a - b);
    const file = BOARD + "-文章列表.txt";
    vetra.save(file, numbers.map(n => seen.get(n)).join("\n") + "\n");
    vetra.notify("已保存 " + numbers.length + " 篇文章的列表到 " + file);
    vetra.key("Left");
});

