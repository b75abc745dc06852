<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>

中文 BBS 与网页浏览客户端
多分页 Telnet 连线、ANSI 彩色编辑、站点收藏与网页浏览

Qt </source>
        <translation>

中文 BBS 與網頁瀏覽用戶端
多分頁 Telnet 連線、ANSI 彩色編輯、站台收藏與網頁瀏覽

Qt </translation>
    </message>
</context>
<context>
    <name>AdFilterDialogs</name>
    <message>
        <source>挡广告字符串</source>
        <translation>擋廣告字串</translation>
    </message>
    <message>
        <source>如果&#x3000;网页网址包含：</source>
        <translation>如果&#x3000;網頁網址包含：</translation>
    </message>
    <message>
        <source>或是&#x3000;网页标题包含：</source>
        <translation>或是&#x3000;網頁標題包含：</translation>
    </message>
    <message>
        <source>WWW挡广告设置</source>
        <translation>WWW擋廣告設定</translation>
    </message>
    <message>
        <source>挡广告字符串设置：</source>
        <translation>擋廣告字串設定：</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>本机IP地址</source>
        <translation>本機IP位址</translation>
    </message>
</context>
<context>
    <name>DefaultProgram</name>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>EntryDialogs</name>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>请键入名称：</source>
        <translation>請鍵入名稱：</translation>
    </message>
    <message>
        <source>网页</source>
        <translation>網頁</translation>
    </message>
    <message>
        <source>网站名称：</source>
        <translation>網站名稱：</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>網址：</translation>
    </message>
</context>
<context>
    <name>OptionWidgets</name>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>请键入名称：</source>
        <translation>請鍵入名稱：</translation>
    </message>
</context>
<context>
    <name>OptionsSheet</name>
    <message>
        <source>注意</source>
        <translation>注意</translation>
    </message>
</context>
<context>
    <name>SiteSettingsSheet</name>
    <message>
        <source>修改当前连线的设置数值</source>
        <translation>修改目前連線的設定數值</translation>
    </message>
</context>
<context>
    <name>SiteSheet</name>
    <message>
        <source>站点设置</source>
        <translation>站台設定</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>連線</translation>
    </message>
</context>
<context>
    <name>StringsDialog</name>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>常用文字文件 &quot;FUS&quot; 已损坏，只读出了损坏之前的部分。
保存修改前，原文件会先另存一份 (FUS.damaged)。</source>
        <translation>常用文字檔案 &quot;FUS&quot; 已損壞，只讀出了損壞之前的部分。
儲存修改前，原檔案會先另存一份 (FUS.damaged)。</translation>
    </message>
    <message>
        <source>无法读取常用文字文件 &quot;FUS&quot;，修改不会被保存。</source>
        <translation>無法讀取常用文字檔案 &quot;FUS&quot;，修改不會被儲存。</translation>
    </message>
</context>
<context>
    <name>WebCommands</name>
    <message>
        <source>网页 (*.htm *.html);;所有文件 (*)</source>
        <translation>網頁 (*.htm *.html);;所有檔案 (*)</translation>
    </message>
</context>
<context>
    <name>vetra</name>
    <message>
        <source>询问</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>总是接收</source>
        <translation>總是接收</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>新建 (&amp;A)</source>
        <translation>新增 (&amp;A)</translation>
    </message>
    <message>
        <source>保存 (&amp;S)</source>
        <translation>儲存 (&amp;S)</translation>
    </message>
    <message>
        <source>删除 (&amp;D)</source>
        <translation>刪除 (&amp;D)</translation>
    </message>
    <message>
        <source>取消 (&amp;N)</source>
        <translation>取消 (&amp;N)</translation>
    </message>
    <message>
        <source>设置不完整，必须输入要自动回应的信息!</source>
        <translation>設定不完整，必須輸入要自動回應的訊息!</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>確定刪除?</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>密碼錯誤!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>输入旧密码</source>
        <translation>輸入舊密碼</translation>
    </message>
    <message>
        <source>输入新密码</source>
        <translation>輸入新密碼</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>以上填入文字的地方，都可以使用像是Enter，箭头键，等等的各种控制字符

使用本功能正确设置，可在登录BBS站的时候，完全免输入帐号密码自动登录

这是个非常方便的功能请多加利用，详细设置方式请见教学文件。</source>
        <translation>以上填入文字的地方，都可以使用像是Enter，箭頭鍵，等等的各種控制字元

使用本功能正確設定，可在登入BBS站的時候，完全免輸入帳號密碼自動登入

這是個非常方便的功能請多加利用，詳細設定方式請見教學檔案。</translation>
    </message>
    <message>
        <source>未指定</source>
        <translation>未指定</translation>
    </message>
    <message>
        <source>此热键原本指定给其他功能，若继续则

原功能的热键会被取消，是否继续?</source>
        <translation>此熱鍵原本指定給其他功能，若繼續則

原功能的熱鍵會被取消，是否繼續?</translation>
    </message>
    <message>
        <source>确实要删除?</source>
        <translation>確實要刪除?</translation>
    </message>
    <message>
        <source>修改 (&amp;E)</source>
        <translation>修改 (&amp;E)</translation>
    </message>
    <message>
        <source>取消 (&amp;C)</source>
        <translation>取消 (&amp;C)</translation>
    </message>
    <message>
        <source>编辑键盘按键映射：%1</source>
        <translation>編輯鍵盤按鍵對映：%1</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>设置不完整!</source>
        <translation>設定不完整!</translation>
    </message>
    <message>
        <source>指定的按键已经存在，无法重复指定!</source>
        <translation>指定的按鍵已經存在，無法重複指定!</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>靜音</translation>
    </message>
    <message>
        <source>PC喇叭</source>
        <translation>PC喇叭</translation>
    </message>
    <message>
        <source>拨放WAV文件</source>
        <translation>撥放WAV檔案</translation>
    </message>
    <message>
        <source>由于您设置为不使用字体大小随窗口大小动态调整，
您必须选择一种固定字体作为显示之用。</source>
        <translation>由於您設定為不使用字型大小隨視窗大小動態調整，
您必須選擇一種固定字型作為顯示之用。</translation>
    </message>
    <message>
        <source>允许同时运行多个 Vetra 程序</source>
        <translation>允許同時執行多個 Vetra 程式</translation>
    </message>
    <message>
        <source>退出程序若还有分页打开要询问</source>
        <translation>結束程式若還有分頁開啟要詢問</translation>
    </message>
    <message>
        <source>关闭BBS连线画面若还在连接中要询问</source>
        <translation>關閉BBS連線畫面若還在連線中要詢問</translation>
    </message>
    <message>
        <source>连双击连线标签关闭连线</source>
        <translation>雙擊連線標籤關閉連線</translation>
    </message>
    <message>
        <source>热键切换连线时，连线标签循环显示</source>
        <translation>熱鍵切換連線時，連線標籤循環顯示</translation>
    </message>
    <message>
        <source>主窗口最小化时隐藏到系统列</source>
        <translation>主視窗最小化時隱藏到系統匣</translation>
    </message>
    <message>
        <source>关闭分页后跳回上一个浏览的分页</source>
        <translation>關閉分頁後跳回上一個瀏覽的分頁</translation>
    </message>
    <message>
        <source>连线标签显示编号</source>
        <translation>連線標籤顯示編號</translation>
    </message>
    <message>
        <source>使用按钮式连线标签</source>
        <translation>使用按鈕式連線標籤</translation>
    </message>
    <message>
        <source>主要工具栏</source>
        <translation>主要工具列</translation>
    </message>
    <message>
        <source>地址列</source>
        <translation>網址列</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>狀態列</translation>
    </message>
    <message>
        <source>关闭连线按钮</source>
        <translation>關閉連線按鈕</translation>
    </message>
    <message>
        <source>连线标签列</source>
        <translation>連線標籤列</translation>
    </message>
    <message>
        <source>ANSI 颜色工具栏</source>
        <translation>ANSI 顏色工具列</translation>
    </message>
    <message>
        <source>Web 工具栏</source>
        <translation>Web 工具列</translation>
    </message>
    <message>
        <source>字体大小随窗口大小动态调整</source>
        <translation>字型大小隨視窗大小動態調整</translation>
    </message>
    <message>
        <source>选定文字之后放开鼠标即自动复制</source>
        <translation>選定文字之後放開滑鼠即自動複製</translation>
    </message>
    <message>
        <source>断线后按Enter重新连接</source>
        <translation>斷線後按Enter重新連線</translation>
    </message>
    <message>
        <source>没有连线时按Enter打开上次连线</source>
        <translation>沒有連線時按Enter開啟上次連線</translation>
    </message>
    <message>
        <source>BBS画面不使用逐字输出 (速度快一倍但遇乱码会发生文字对齐错误)</source>
        <translation>BBS畫面不使用逐字輸出 (速度快一倍但遇亂碼會發生文字對齊錯誤)</translation>
    </message>
    <message>
        <source>断线之后自动关闭BBS画面</source>
        <translation>斷線之後自動關閉BBS畫面</translation>
    </message>
    <message>
        <source>复制完毕自动取消选定</source>
        <translation>複製完畢自動取消選定</translation>
    </message>
    <message>
        <source>来讯闪烁窗口标题</source>
        <translation>來訊閃爍視窗標題</translation>
    </message>
    <message>
        <source>自动切换到有来讯的连线 (不建议)</source>
        <translation>自動切換到有來訊的連線 (不建議)</translation>
    </message>
    <message>
        <source>自动阻挡弹出式广告窗口 </source>
        <translation>自動阻擋彈出式廣告視窗 </translation>
    </message>
    <message>
        <source>关闭 Script 调试窗口</source>
        <translation>關閉 Script 除錯視窗</translation>
    </message>
    <message>
        <source>在网址列输入后开新的网页</source>
        <translation>在網址列輸入後開新的網頁</translation>
    </message>
    <message>
        <source>Web 最爱菜单超过屏幕可显示范围时换行</source>
        <translation>Web 最愛選單超過螢幕可顯示範圍時換行</translation>
    </message>
    <message>
        <source>Web 最爱和 IE 收藏夹共用</source>
        <translation type="vanished">Web 最愛和 IE 我的最愛共用</translation>
    </message>
    <message>
        <source>Web 最爱按名称排序 (本功能当前仅和 IE共用时有效)</source>
        <translation>Web 最愛按名稱排序 (本功能目前僅和 IE共用時有效)</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>不使用</source>
        <translation>不使用</translation>
    </message>
    <message>
        <source>简体转繁体</source>
        <translation>簡體轉繁體</translation>
    </message>
    <message>
        <source>繁体转简体</source>
        <translation>繁體轉簡體</translation>
    </message>
    <message>
        <source>本栏空白，则送出零字符，可用控制字符。
控制字符用法如下：
可以^表示Ctrl，例如^M就等于Ctrl+M。也可以用\x直接加上
字符的十六进制码，例如\x7f，\x0a...等 ( 详见说明文件。</source>
        <translation>本欄空白，則送出零字元，可用控制字元。
控制字元用法如下：
可以^表示Ctrl，例如^M就等於Ctrl+M。也可以用\x直接加上
字元的十六進位制碼，例如\x7f，\x0a...等 ( 詳見說明檔案。</translation>
    </message>
    <message>
        <source>新建键盘映射</source>
        <translation>新增鍵盤對映</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>改名</source>
        <translation>改名</translation>
    </message>
    <message>
        <source>修改 (&amp;M)</source>
        <translation>修改 (&amp;M)</translation>
    </message>
    <message>
        <source>送出 (&amp;O)</source>
        <translation>送出 (&amp;O)</translation>
    </message>
    <message>
        <source>关闭 (&amp;C)</source>
        <translation>關閉 (&amp;C)</translation>
    </message>
    <message>
        <source>新</source>
        <translation>新</translation>
    </message>
    <message>
        <source>改</source>
        <translation>改</translation>
    </message>
    <message>
        <source>删</source>
        <translation>刪</translation>
    </message>
    <message>
        <source>添加 -&gt;</source>
        <translation>新增 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- 删除</source>
        <translation>&lt;- 刪除</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>打开站点列表</source>
        <translation>開啟站台列表</translation>
    </message>
    <message>
        <source>新建连线分页</source>
        <translation>新增連線分頁</translation>
    </message>
    <message>
        <source>停止加载网页 / 断开BBS连线</source>
        <translation>停止載入網頁 / 斷開BBS連線</translation>
    </message>
    <message>
        <source>关闭这个连线</source>
        <translation>關閉這個連線</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>选定整个画面</source>
        <translation>選定整個畫面</translation>
    </message>
    <message>
        <source>切换到上一个连线</source>
        <translation>切換到上一個連線</translation>
    </message>
    <message>
        <source>切换到下一个连线</source>
        <translation>切換到下一個連線</translation>
    </message>
    <message>
        <source>设置字体</source>
        <translation>設定字型</translation>
    </message>
    <message>
        <source>切换全屏浏览</source>
        <translation>切換全螢幕瀏覽</translation>
    </message>
    <message>
        <source>Vetra各项设置</source>
        <translation>Vetra各項設定</translation>
    </message>
    <message>
        <source>将正在浏览的站点加到收藏夹</source>
        <translation>將正在瀏覽的站台加到我的最愛</translation>
    </message>
    <message>
        <source>关于这个软件</source>
        <translation>關於這個軟體</translation>
    </message>
    <message>
        <source>标点符号输入程序</source>
        <translation>標點符號輸入程式</translation>
    </message>
    <message>
        <source>网页重读 / BBS 重新连接</source>
        <translation>網頁重讀 / BBS 重新連線</translation>
    </message>
    <message>
        <source>复制 (包含ANSI彩色)</source>
        <translation>複製 (包含ANSI彩色)</translation>
    </message>
    <message>
        <source>设置BBS背景</source>
        <translation>設定BBS背景</translation>
    </message>
    <message>
        <source>开新空白网页</source>
        <translation>開新空白網頁</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>WWW连线 http:// (可设热键)</source>
        <translation>WWW連線 http:// (可設熱鍵)</translation>
    </message>
    <message>
        <source>Telnet连线 telnet:// (可设热键)</source>
        <translation>Telnet連線 telnet:// (可設熱鍵)</translation>
    </message>
    <message>
        <source>自动检测双字节汉字</source>
        <translation>自動偵測雙位元組漢字</translation>
    </message>
    <message>
        <source>自动阻挡弹出式广告窗口</source>
        <translation>自動阻擋彈出式廣告視窗</translation>
    </message>
    <message>
        <source>Vetra 窗口上锁 (退出座位时使用)</source>
        <translation>Vetra 視窗上鎖 (離開座位時使用)</translation>
    </message>
    <message>
        <source>上单页</source>
        <translation>上單頁</translation>
    </message>
    <message>
        <source>下单页</source>
        <translation>下單頁</translation>
    </message>
    <message>
        <source>清除地址列所有纪录?</source>
        <translation>清除網址列所有紀錄?</translation>
    </message>
    <message>
        <source>清除连线纪录菜单?</source>
        <translation>清除連線紀錄選單?</translation>
    </message>
    <message>
        <source>每列最大字数：</source>
        <translation>每列最大字數：</translation>
    </message>
    <message>
        <source>每页显示行数：</source>
        <translation>每頁顯示列數：</translation>
    </message>
    <message>
        <source>列数：</source>
        <translation>行數：</translation>
    </message>
    <message>
        <source>行数：</source>
        <translation>列數：</translation>
    </message>
    <message>
        <source>无</source>
        <translation>無</translation>
    </message>
    <message>
        <source>是否将 Vetra 设为默认的Telnet程序?</source>
        <translation>是否將 Vetra 設為預設的Telnet程式?</translation>
    </message>
    <message>
        <source>是否将 Vetra 设为默认的浏览器?</source>
        <translation>是否將 Vetra 設為預設的瀏覽器?</translation>
    </message>
    <message>
        <source>是否默认使用 Vetra 来打开ANSI彩色档(*.ans)?</source>
        <translation>是否預設使用 Vetra 來開啟ANSI彩色檔(*.ans)?</translation>
    </message>
    <message>
        <source>只送出前景颜色</source>
        <translation>只送出前景顏色</translation>
    </message>
    <message>
        <source>只送出背景颜色</source>
        <translation>只送出背景顏色</translation>
    </message>
    <message>
        <source>送出颜色还原码</source>
        <translation>送出顏色還原碼</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>輸入密碼</translation>
    </message>
    <message>
        <source>再次确认密码</source>
        <translation>再次確認密碼</translation>
    </message>
    <message>
        <source>请键入Vetra密码：
输入后请按Enter确定，或按Esc取消</source>
        <translation>請鍵入Vetra密碼：
輸入後請按Enter確定，或按Esc取消</translation>
    </message>
    <message>
        <source>两次密码不同!</source>
        <translation>兩次密碼不同!</translation>
    </message>
    <message>
        <source>Web收藏夹</source>
        <translation>Web 我的最愛</translation>
    </message>
    <message>
        <source>BBS收藏夹</source>
        <translation>BBS我的最愛</translation>
    </message>
    <message>
        <source>BBS站点列表</source>
        <translation>BBS站台列表</translation>
    </message>
    <message>
        <source>翻到文章末尾，把整篇文章保存到文件</source>
        <translation>翻到文章末尾，把整篇文章儲存到檔案</translation>
    </message>
    <message>
        <source>翻到文章末尾，把整篇文章复制到剪贴板</source>
        <translation>翻到文章末尾，把整篇文章複製到剪貼簿</translation>
    </message>
    <message>
        <source>只接受这一次</source>
        <translation>只接受這一次</translation>
    </message>
    <message>
        <source>接受并记住</source>
        <translation>接受並記住</translation>
    </message>
    <message>
        <source>主机送来的数据太多，连线已中断</source>
        <translation>主機送來的資料太多，連線已中斷</translation>
    </message>
    <message>
        <source>网关发来的 ping 太多，连线已中断</source>
        <translation>閘道器發來的 ping 太多，連線已中斷</translation>
    </message>
    <message>
        <source>新建站点到当前位置 (&amp;N)</source>
        <translation>新增站台到目前位置 (&amp;N)</translation>
    </message>
    <message>
        <source>新建文件夹到当前位置 (&amp;U)</source>
        <translation>新增資料夾到目前位置 (&amp;U)</translation>
    </message>
    <message>
        <source>设置 (&amp;M)</source>
        <translation>設定 (&amp;M)</translation>
    </message>
    <message>
        <source>剪切 (&amp;T)</source>
        <translation>剪下 (&amp;T)</translation>
    </message>
    <message>
        <source>复制 (&amp;C)</source>
        <translation>複製 (&amp;C)</translation>
    </message>
    <message>
        <source>粘贴到此位置 (&amp;P)</source>
        <translation>貼上到此位置 (&amp;P)</translation>
    </message>
    <message>
        <source>粘贴到此文件夹内 (&amp;F)</source>
        <translation>貼上到此資料夾內 (&amp;F)</translation>
    </message>
    <message>
        <source>加到收藏夹 (&amp;F)</source>
        <translation>加到我的最愛 (&amp;F)</translation>
    </message>
    <message>
        <source>加到主页 (&amp;H)</source>
        <translation>加到首頁 (&amp;H)</translation>
    </message>
    <message>
        <source>到此文件夹下 (&amp;F)</source>
        <translation>到此資料夾下 (&amp;F)</translation>
    </message>
    <message>
        <source>到此位置 (&amp;P)</source>
        <translation>到此位置 (&amp;P)</translation>
    </message>
    <message>
        <source>新建 BBS 站点 (&amp;B)</source>
        <translation>新增 BBS 站台 (&amp;B)</translation>
    </message>
    <message>
        <source>新建网页 (&amp;W)</source>
        <translation>新增網頁 (&amp;W)</translation>
    </message>
    <message>
        <source>查找站点 (&amp;F)</source>
        <translation>尋找站台 (&amp;F)</translation>
    </message>
    <message>
        <source>新建站点 (&amp;A)</source>
        <translation>新增站台 (&amp;A)</translation>
    </message>
    <message>
        <source>新建文件夹 (&amp;L)</source>
        <translation>新增資料夾 (&amp;L)</translation>
    </message>
    <message>
        <source>设置 (&amp;E)</source>
        <translation>設定 (&amp;E)</translation>
    </message>
    <message>
        <source>复制 (&amp;O)</source>
        <translation>複製 (&amp;O)</translation>
    </message>
    <message>
        <source>粘贴 (&amp;P)</source>
        <translation>貼上 (&amp;P)</translation>
    </message>
    <message>
        <source>连线 (&amp;C)</source>
        <translation>連線 (&amp;C)</translation>
    </message>
    <message>
        <source>关闭 (&amp;X)</source>
        <translation>關閉 (&amp;X)</translation>
    </message>
    <message>
        <source>请选择背景图!</source>
        <translation>請選擇背景圖!</translation>
    </message>
    <message>
        <source>不使用背景图(单色背景)</source>
        <translation>不使用背景圖(單色背景)</translation>
    </message>
    <message>
        <source>使用透明背景(桌面抓图)</source>
        <translation>使用透明背景(桌面抓圖)</translation>
    </message>
    <message>
        <source>图片并排</source>
        <translation>圖片並排</translation>
    </message>
    <message>
        <source>图片置于中央</source>
        <translation>圖片置於中央</translation>
    </message>
    <message>
        <source>图片放大到整个窗口</source>
        <translation>圖片放大到整個視窗</translation>
    </message>
    <message>
        <source>加载图档失败</source>
        <translation>載入圖檔失敗</translation>
    </message>
    <message>
        <source>无法抓取桌面画面，改为不使用背景图</source>
        <translation>無法抓取桌面畫面，改為不使用背景圖</translation>
    </message>
    <message>
        <source>启用平滑绘图模式可以使BBS画面输出更平顺，完全避免任何闪烁，

但是会耗用比较多的内存和系统资源，除非吹毛求疵，建议不必使用！</source>
        <translation>啟用平滑繪圖模式可以使BBS畫面輸出更平順，完全避免任何閃爍，

但是會耗用比較多的記憶體和系統資源，除非吹毛求疵，建議不必使用！</translation>
    </message>
    <message>
        <source>复制 (包含ANSI彩色) (&amp;A)</source>
        <translation>複製 (包含ANSI彩色) (&amp;A)</translation>
    </message>
    <message>
        <source>复制并粘贴 (&amp;B)</source>
        <translation>複製並貼上 (&amp;B)</translation>
    </message>
    <message>
        <source>保存整篇文章 (&amp;W)</source>
        <translation>儲存整篇文章 (&amp;W)</translation>
    </message>
    <message>
        <source>复制整篇文章 (&amp;R)</source>
        <translation>複製整篇文章 (&amp;R)</translation>
    </message>
    <message>
        <source>选定整个画面 (&amp;S)</source>
        <translation>選定整個畫面 (&amp;S)</translation>
    </message>
    <message>
        <source>选定全部内容 (&amp;L)</source>
        <translation>選定全部內容 (&amp;L)</translation>
    </message>
    <message>
        <source>直接打开 (&amp;D)</source>
        <translation>直接開啟 (&amp;D)</translation>
    </message>
    <message>
        <source>加上 http:// 打开 (&amp;H)</source>
        <translation>加上 http:// 開啟 (&amp;H)</translation>
    </message>
    <message>
        <source>作为连线地址打开 (&amp;T)</source>
        <translation>作為連線位址開啟 (&amp;T)</translation>
    </message>
    <message>
        <source>加上 ftp:// 打开 (&amp;F)</source>
        <translation>加上 ftp:// 開啟 (&amp;F)</translation>
    </message>
    <message>
        <source>正常颜色</source>
        <translation>正常顏色</translation>
    </message>
    <message>
        <source>高亮度颜色</source>
        <translation>高亮度顏色</translation>
    </message>
    <message>
        <source>黑</source>
        <translation>黑</translation>
    </message>
    <message>
        <source>红</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>黃</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>青</source>
        <translation>青</translation>
    </message>
    <message>
        <source>白</source>
        <translation>白</translation>
    </message>
    <message>
        <source>移除 (&amp;R)</source>
        <translation>移除 (&amp;R)</translation>
    </message>
    <message>
        <source>编辑 (&amp;E)</source>
        <translation>編輯 (&amp;E)</translation>
    </message>
    <message>
        <source>确定 (&amp;O)</source>
        <translation>確定 (&amp;O)</translation>
    </message>
    <message>
        <source>至少有一个区域不能空白!</source>
        <translation>至少有一個區域不能空白!</translation>
    </message>
    <message>
        <source>删除临时文件 (&amp;F)</source>
        <translation>刪除暫存檔案 (&amp;F)</translation>
    </message>
    <message>
        <source>删除 Cookies (&amp;I)</source>
        <translation>刪除 Cookies (&amp;I)</translation>
    </message>
    <message>
        <source>清除历史记录 (&amp;H)</source>
        <translation>清除歷史記錄 (&amp;H)</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>綠色</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>黃色</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>藍色</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>紫色</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>青色</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>GB 简体 (GBK)</source>
        <translation>GB 簡體 (GBK)</translation>
    </message>
    <message>
        <source>Big5 繁体 (UAO)</source>
        <translation>Big5 繁體 (UAO)</translation>
    </message>
    <message>
        <source>UTF-8 (以 GB 显示)</source>
        <translation>UTF-8 (以 GB 顯示)</translation>
    </message>
    <message>
        <source>UTF-8 (以 Big5 显示)</source>
        <translation>UTF-8 (以 Big5 顯示)</translation>
    </message>
    <message>
        <source>网关没有回应，连线已中断</source>
        <translation>閘道器沒有回應，連線已中斷</translation>
    </message>
    <message>
        <source>常用文字</source>
        <translation>常用文字</translation>
    </message>
    <message>
        <source>没有在阅读文章</source>
        <translation>沒有在閱讀文章</translation>
    </message>
    <message>
        <source>接收文件</source>
        <translation>接收檔案</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>傳送檔案</translation>
    </message>
    <message>
        <source>主机没有同意二进制传输，无法传送文件。</source>
        <translation>主機沒有同意二進位傳輸，無法傳送檔案。</translation>
    </message>
    <message>
        <source>已拒绝主机发来的文件。</source>
        <translation>已拒絕主機發來的檔案。</translation>
    </message>
    <message>
        <source>文件比下载文件夹的剩余空间还大，已拒绝。</source>
        <translation>檔案比下載資料夾的剩餘空間還大，已拒絕。</translation>
    </message>
    <message>
        <source>主机 30 秒没有回应，传送失败。</source>
        <translation>主機 30 秒沒有回應，傳送失敗。</translation>
    </message>
    <message>
        <source>已取消传送。</source>
        <translation>已取消傳送。</translation>
    </message>
    <message>
        <source>主机给的文件名不安全，已拒绝。</source>
        <translation>主機給的檔名不安全，已拒絕。</translation>
    </message>
    <message>
        <source>找不到 rz 或 sz，请安装 lrzsz。</source>
        <translation>找不到 rz 或 sz，請安裝 lrzsz。</translation>
    </message>
    <message>
        <source>传送失败。</source>
        <translation>傳送失敗。</translation>
    </message>
    <message>
        <source>连线断开，传送失败。</source>
        <translation>連線斷開，傳送失敗。</translation>
    </message>
    <message>
        <source>无法写入下载文件夹。</source>
        <translation>無法寫入下載資料夾。</translation>
    </message>
    <message>
        <source>没有选择要发送的文件。</source>
        <translation>沒有選擇要傳送的檔案。</translation>
    </message>
    <message>
        <source>设置Vetra密码</source>
        <translation>設定Vetra密碼</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>密碼錯誤</translation>
    </message>
    <message>
        <source>请设置Vetra密码，以后解锁窗口时要输入它：
输入后请按Enter确定，或按Esc取消</source>
        <translation>請設定Vetra密碼，以後解鎖視窗時要輸入它：
輸入後請按Enter確定，或按Esc取消</translation>
    </message>
    <message>
        <source>密码错误，请重新键入Vetra密码：
输入后请按Enter确定，或按Esc取消</source>
        <translation>密碼錯誤，請重新鍵入Vetra密碼：
輸入後請按Enter確定，或按Esc取消</translation>
    </message>
    <message>
        <source>接收这一次</source>
        <translation>接收這一次</translation>
    </message>
    <message>
        <source>总是接收这个站点的文件</source>
        <translation>總是接收這個站台的檔案</translation>
    </message>
    <message>
        <source>剩余 %1</source>
        <translation>剩餘 %1</translation>
    </message>
    <message>
        <source>Web收藏夹存为 Favorites 文件夹里的 .url 快捷方式</source>
        <translation>Web我的最愛存為 Favorites 資料夾裡的 .url 捷徑</translation>
    </message>
    <message>
        <source>本站光标按字节移动：方向键和退格键在汉字上送两次</source>
        <translation type="vanished">本站游標按位元組移動：方向鍵和退格鍵在漢字上送兩次</translation>
    </message>
    <message>
        <source>本站光标移动方式尚未检测：下次在汉字上按方向键或退格键时检测</source>
        <translation type="vanished">本站游標移動方式尚未偵測：下次在漢字上按方向鍵或退格鍵時偵測</translation>
    </message>
    <message>
        <source>本站光标按整个汉字移动：方向键和退格键在汉字上只送一次</source>
        <translation type="vanished">本站游標按整個漢字移動：方向鍵和退格鍵在漢字上只送一次</translation>
    </message>
    <message>
        <source>连线失败!</source>
        <translation>連線失敗!</translation>
    </message>
    <message>
        <source>按字节移动，送两次</source>
        <translation>按位元組移動，送兩次</translation>
    </message>
    <message>
        <source>按整个汉字移动，只送一次</source>
        <translation>按整個漢字移動，只送一次</translation>
    </message>
    <message>
        <source>尚未检测，下次按键时检测</source>
        <translation>尚未偵測，下次按鍵時偵測</translation>
    </message>
</context>
<context>
    <name>vetra::AboutDialog</name>
    <message>
        <source>关于这个软件</source>
        <translation>關於這個軟體</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>复制信息</source>
        <translation>複製資訊</translation>
    </message>
    <message>
        <source>关于 Qt</source>
        <translation>關於 Qt</translation>
    </message>
</context>
<context>
    <name>vetra::App</name>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>vetra::AppParts</name>
    <message>
        <source>请选择要把Vetra设置数值备份到哪里?</source>
        <translation>請選擇要把Vetra設定數值備份到哪裡?</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>重要文件遗失，请重新安装!</source>
        <translation>重要檔案遺失，請重新安裝!</translation>
    </message>
    <message>
        <source>无法载入网页组件。
</source>
        <translation>無法載入網頁元件。
</translation>
    </message>
</context>
<context>
    <name>vetra::AutoReplyPage</name>
    <message>
        <source>用密码保护自动回覆的文字内容。</source>
        <translation>用密碼保護自動回覆的文字內容。</translation>
    </message>
    <message>
        <source>修改 (&amp;M)</source>
        <translation>修改 (&amp;M)</translation>
    </message>
    <message>
        <source>说明 (&amp;H)</source>
        <translation>說明 (&amp;H)</translation>
    </message>
    <message>
        <source>设置密码 (&amp;P)</source>
        <translation>設定密碼 (&amp;P)</translation>
    </message>
    <message>
        <source>使用字符串事件触发，自动回覆主机送来的信息
可用来全自动登录BBS站，但是机密数据请务必记得勾选密码保护</source>
        <translation>使用字串事件觸發，自動回覆主機送來的訊息
可用來全自動登入BBS站，但是機密資料請務必記得勾選密碼保護</translation>
    </message>
    <message>
        <source>如果收到信息</source>
        <translation>如果收到訊息</translation>
    </message>
    <message>
        <source>就自动回覆</source>
        <translation>就自動回覆</translation>
    </message>
    <message>
        <source>从第</source>
        <translation>從第</translation>
    </message>
    <message>
        <source>次收到这个信息开始，才自动回覆 (整数)</source>
        <translation>次收到這個訊息開始，才自動回覆 (整數)</translation>
    </message>
    <message>
        <source>在自动回覆</source>
        <translation>在自動回覆</translation>
    </message>
    <message>
        <source>次之后，就不再自动回覆 (整数)</source>
        <translation>次之後，就不再自動回覆 (整數)</translation>
    </message>
</context>
<context>
    <name>vetra::BackgroundDialog</name>
    <message>
        <source>设置背景</source>
        <translation>設定背景</translation>
    </message>
    <message>
        <source>位图文件(*.bmp)</source>
        <translation>點陣圖檔案(*.bmp)</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>背景亮度：</source>
        <translation>背景亮度：</translation>
    </message>
    <message>
        <source>背景图片路径：</source>
        <translation>背景圖片路徑：</translation>
    </message>
    <message>
        <source>浏览 (&amp;B)</source>
        <translation>瀏覽 (&amp;B)</translation>
    </message>
</context>
<context>
    <name>vetra::BbsView</name>
    <message>
        <source>保存整篇文章</source>
        <translation>儲存整篇文章</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>文字檔案 (*.txt)</translation>
    </message>
    <message>
        <source>ANSI 文件 (*.ans)</source>
        <translation>ANSI 檔案 (*.ans)</translation>
    </message>
    <message>
        <source>网页 (*.html)</source>
        <translation>網頁 (*.html)</translation>
    </message>
    <message>
        <source>把站点折断的行接回一行</source>
        <translation>把站台折斷的行接回一行</translation>
    </message>
    <message>
        <source>复制整篇文章</source>
        <translation>複製整篇文章</translation>
    </message>
    <message>
        <source>请在阅读文章时使用。</source>
        <translation>請在閱讀文章時使用。</translation>
    </message>
    <message>
        <source>已停止：%1。</source>
        <translation>已停止：%1。</translation>
    </message>
    <message>
        <source>无法写入 %1。</source>
        <translation>無法寫入 %1。</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>纯文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>純文字檔案 (*.txt);;所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>复制链接地址</source>
        <translation>複製連結位址</translation>
    </message>
    <message>
        <source>全屏浏览</source>
        <translation>全螢幕瀏覽</translation>
    </message>
</context>
<context>
    <name>vetra::BoardOptionsPage</name>
    <message>
        <source>用鼠标浏览看板：点击打开，滚轮翻页，后退键离开</source>
        <translation>用滑鼠瀏覽看板：點選開啟，滾輪翻頁，後退鍵離開</translation>
    </message>
    <message>
        <source>滚轮每格翻一页</source>
        <translation>滾輪每格翻一頁</translation>
    </message>
    <message>
        <source>滚轮每格移动一行</source>
        <translation>滾輪每格移動一列</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>滑鼠</translation>
    </message>
    <message>
        <source>按住 Shift 转动滚轮可卷动回看。</source>
        <translation>按住 Shift 轉動滾輪可捲動回看。</translation>
    </message>
    <message>
        <source>背景颜色:</source>
        <translation>背景顏色:</translation>
    </message>
    <message>
        <source>高亮与隐藏</source>
        <translation>高亮與隱藏</translation>
    </message>
    <message>
        <source>含有下列文字的行以背景色标出（每行一个，如作者 ID、关键字）:</source>
        <translation>含有下列文字的列以背景色標出（每列一個，如作者 ID、關鍵字）:</translation>
    </message>
    <message>
        <source>含有下列文字的推文以暗灰色显示（每行一个）:</source>
        <translation>含有下列文字的推文以暗灰色顯示（每列一個）:</translation>
    </message>
    <message>
        <source>鼠标停在图片链接上时显示图片</source>
        <translation>滑鼠停在圖片連結上時顯示圖片</translation>
    </message>
    <message>
        <source>显示预览时，会向图片所在的网站请求这张图片。</source>
        <translation>顯示預覽時，會向圖片所在的網站請求這張圖片。</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>圖片預覽</translation>
    </message>
</context>
<context>
    <name>vetra::ColorDialog</name>
    <message>
        <source>BBS画面颜色设置</source>
        <translation>BBS畫面顏色設定</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>預設</translation>
    </message>
</context>
<context>
    <name>vetra::ColourBar</name>
    <message>
        <source>前景</source>
        <translation>前景</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>閃爍</translation>
    </message>
    <message>
        <source>送出</source>
        <translation>送出</translation>
    </message>
</context>
<context>
    <name>vetra::ConnectDialog</name>
    <message>
        <source>连线</source>
        <translation>連線</translation>
    </message>
</context>
<context>
    <name>vetra::ConnectionPage</name>
    <message>
        <source>主机地址 :</source>
        <translation>主機位址 :</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>連接埠：</translation>
    </message>
    <message>
        <source>连线名称：</source>
        <translation>連線名稱：</translation>
    </message>
    <message>
        <source>站点内码：</source>
        <translation>站台內碼：</translation>
    </message>
</context>
<context>
    <name>vetra::EditorPart</name>
    <message>
        <source>ANSI彩色文件 (*.ans);;纯文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>ANSI彩色檔案 (*.ans);;純文字檔案 (*.txt);;所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>ANSI彩色文件 (*.ans);;所有文件 (*.*)</source>
        <translation>ANSI彩色檔案 (*.ans);;所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>文件太大（超过 8 MB），无法作为ANSI彩色文件打开：</source>
        <translation>檔案太大（超過 8 MB），無法作為ANSI彩色檔案開啟：</translation>
    </message>
    <message>
        <source>无法写入文件：</source>
        <translation>無法寫入檔案：</translation>
    </message>
    <message>
        <source> 已修改，是否保存?</source>
        <translation> 已修改，是否儲存?</translation>
    </message>
    <message>
        <source>ANSI彩色编辑</source>
        <translation>ANSI彩色編輯</translation>
    </message>
</context>
<context>
    <name>vetra::FileReports</name>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>无法读取下列文件，本次运行使用默认值，且不会改写这些文件：
</source>
        <translation>無法讀取下列檔案，本次執行使用預設值，且不會改寫這些檔案：
</translation>
    </message>
    <message>
        <source>无法保存下列文件，原来的文件保持不变：
</source>
        <translation>無法儲存下列檔案，原來的檔案保持不變：
</translation>
    </message>
</context>
<context>
    <name>vetra::FindCommand</name>
    <message>
        <source>未找到 %1</source>
        <translation>找不到 %1</translation>
    </message>
</context>
<context>
    <name>vetra::FindDialog</name>
    <message>
        <source>查找</source>
        <translation>尋找</translation>
    </message>
    <message>
        <source>查找内容(&amp;N):</source>
        <translation>尋找內容(&amp;N):</translation>
    </message>
    <message>
        <source>查找整个缓冲区(&amp;B)</source>
        <translation>尋找整個緩衝區(&amp;B)</translation>
    </message>
    <message>
        <source>区分大小写(&amp;C)</source>
        <translation>區分大小寫(&amp;C)</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>向上(&amp;U)</source>
        <translation>向上(&amp;U)</translation>
    </message>
    <message>
        <source>向下(&amp;D)</source>
        <translation>向下(&amp;D)</translation>
    </message>
    <message>
        <source>查找下一个(&amp;F)</source>
        <translation>尋找下一個(&amp;F)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vetra::GeneralPage</name>
    <message>
        <source>界面语言</source>
        <translation>介面語言</translation>
    </message>
    <message>
        <source>（下次启动时生效）</source>
        <translation>（下次啟動時生效）</translation>
    </message>
    <message>
        <source>（此桌面不支持全局热键，这个热键不会生效）</source>
        <translation>（此桌面不支援全域熱鍵，這個熱鍵不會生效）</translation>
    </message>
    <message>
        <source>使用中标签文字颜色</source>
        <translation>使用中標籤文字顏色</translation>
    </message>
    <message>
        <source>网址纪录笔数</source>
        <translation>網址紀錄筆數</translation>
    </message>
    <message>
        <source>使用热键快速调用 Vetra 主窗口</source>
        <translation>使用熱鍵快速呼叫 Vetra 主視窗</translation>
    </message>
    <message>
        <source>全屏时要显示的工具栏</source>
        <translation>全螢幕時要顯示的工具列</translation>
    </message>
</context>
<context>
    <name>vetra::HotKeyDialog</name>
    <message>
        <source>自定义操作热键</source>
        <translation>自訂操作熱鍵</translation>
    </message>
    <message>
        <source>应用这个热键</source>
        <translation>套用這個熱鍵</translation>
    </message>
    <message>
        <source>删除选定的热键</source>
        <translation>刪除選定的熱鍵</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>本功能当前使用的热键：</source>
        <translation>本功能目前使用的熱鍵：</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>熱鍵：</translation>
    </message>
    <message>
        <source>此热键当前指定给：</source>
        <translation>此熱鍵目前指定給：</translation>
    </message>
    <message>
        <source>菜单快捷字母：</source>
        <translation>選單快捷字母：</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>vetra::HyperLinkPage</name>
    <message>
        <source>BBS画面检测到超链结显示下划线</source>
        <translation>BBS畫面偵測到超連結顯示底線</translation>
    </message>
    <message>
        <source>BBS 画面点选超链接后自动跳到新连线画面</source>
        <translation>BBS 畫面點選超連結後自動跳到新連線畫面</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>新建 (&amp;A)</source>
        <translation>新增 (&amp;A)</translation>
    </message>
    <message>
        <source>超链接</source>
        <translation>超連結</translation>
    </message>
    <message>
        <source>打开程序</source>
        <translation>開啟程式</translation>
    </message>
    <message>
        <source>自动检测下列超链结，并用指定程序打开 (空白未指定则使用默认程序)：</source>
        <translation>自動偵測下列超連結，並用指定程式開啟 (空白未指定則使用預設程式)：</translation>
    </message>
    <message>
        <source>超链接种类：</source>
        <translation>超連結種類：</translation>
    </message>
    <message>
        <source>下划线颜色：</source>
        <translation>底線顏色：</translation>
    </message>
    <message>
        <source>打开程序：</source>
        <translation>開啟程式：</translation>
    </message>
    <message>
        <source>可运行文件 (*)</source>
        <translation>可執行檔案 (*)</translation>
    </message>
</context>
<context>
    <name>vetra::ImagePreview</name>
    <message>
        <source>无法识别的图片</source>
        <translation>無法識別的圖片</translation>
    </message>
    <message>
        <source>图片太大，无法显示</source>
        <translation>圖片太大，無法顯示</translation>
    </message>
    <message>
        <source>正在载入图片…</source>
        <translation>正在載入圖片…</translation>
    </message>
    <message>
        <source>图片地址转向了不允许的网址</source>
        <translation>圖片位址轉向了不允許的網址</translation>
    </message>
    <message>
        <source>图片超过 10 MB，不予显示</source>
        <translation>圖片超過 10 MB，不予顯示</translation>
    </message>
    <message>
        <source>无法载入图片：%1</source>
        <translation>無法載入圖片：%1</translation>
    </message>
</context>
<context>
    <name>vetra::KeyMapEditorDialog</name>
    <message>
        <source>键盘按键</source>
        <translation>鍵盤按鍵</translation>
    </message>
    <message>
        <source>映射的设置数值</source>
        <translation>對映的設定數值</translation>
    </message>
    <message>
        <source>在此输入要定义的键盘按键  (直接按键)</source>
        <translation>在此輸入要定義的鍵盤按鍵  (直接按鍵)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>確定刪除?</translation>
    </message>
</context>
<context>
    <name>vetra::MainFrame</name>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>自定义工具栏</source>
        <translation>自訂工具列</translation>
    </message>
    <message>
        <source>还有连线分页正在打开中，您确实要退出本程序？</source>
        <translation>還有連線分頁正在開啟中，您確實要結束本程式？</translation>
    </message>
    <message>
        <source>
连线已断开 </source>
        <translation>
連線已斷開 </translation>
    </message>
    <message>
        <source>确定关闭?</source>
        <translation>確定關閉?</translation>
    </message>
    <message>
        <source>ANSI彩色编辑	编辑模式：</source>
        <translation>ANSI彩色編輯	編輯模式：</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>	文件：</source>
        <translation>	檔案：</translation>
    </message>
    <message>
        <source>尚未保存</source>
        <translation>尚未儲存</translation>
    </message>
    <message>
        <source>	连线已断开 %1&#x3000;&#x3000;</source>
        <translation>	連線已斷開 %1&#x3000;&#x3000;</translation>
    </message>
    <message>
        <source>%1 秒后自动重新连线&#x3000;&#x3000;</source>
        <translation>%1 秒後自動重新連線&#x3000;&#x3000;</translation>
    </message>
    <message>
        <source>地址：%1</source>
        <translation>位址：%1</translation>
    </message>
    <message>
        <source>	连线时间：%1 小时 %2 分 %3 秒&#x3000;&#x3000;地址：%4</source>
        <translation>	連線時間：%1 小時 %2 分 %3 秒&#x3000;&#x3000;位址：%4</translation>
    </message>
    <message>
        <source>开新浏览器分页 (&amp;W)</source>
        <translation>開新瀏覽器分頁 (&amp;W)</translation>
    </message>
    <message>
        <source>打开网页 (&amp;O)</source>
        <translation>開啟網頁 (&amp;O)</translation>
    </message>
    <message>
        <source>另存网页 (&amp;A)</source>
        <translation>另存網頁 (&amp;A)</translation>
    </message>
    <message>
        <source>网页打印设置 (&amp;P)</source>
        <translation>網頁列印設定 (&amp;P)</translation>
    </message>
    <message>
        <source>打印网页 (&amp;P)</source>
        <translation>列印網頁 (&amp;P)</translation>
    </message>
    <message>
        <source>查看网页原始码 (&amp;V)</source>
        <translation>檢視網頁原始碼 (&amp;V)</translation>
    </message>
    <message>
        <source>将当前网页添加挡广告设置 (&amp;A)</source>
        <translation>將目前網頁新增擋廣告設定 (&amp;A)</translation>
    </message>
    <message>
        <source>重新连接 (&amp;R)</source>
        <translation>重新連線 (&amp;R)</translation>
    </message>
    <message>
        <source>断开这个连线 (&amp;D)</source>
        <translation>斷開這個連線 (&amp;D)</translation>
    </message>
    <message>
        <source>关闭这个分页 (&amp;C)</source>
        <translation>關閉這個分頁 (&amp;C)</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;内码：</source>
        <translation>&#x3000;&#x3000;內碼：</translation>
    </message>
    <message>
        <source>尚未存档</source>
        <translation>尚未存檔</translation>
    </message>
</context>
<context>
    <name>vetra::OptionsSheet</name>
    <message>
        <source>Vetra 所有选项设置</source>
        <translation>Vetra 所有選項設定</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>站点选项</source>
        <translation>站台選項</translation>
    </message>
    <message>
        <source>其他BBS设置</source>
        <translation>其他BBS設定</translation>
    </message>
    <message>
        <source>超链接</source>
        <translation>超連結</translation>
    </message>
    <message>
        <source>Web 设置</source>
        <translation>Web 設定</translation>
    </message>
</context>
<context>
    <name>vetra::OtherBbsPage</name>
    <message>
        <source>ANSI彩色编辑器设置</source>
        <translation>ANSI彩色編輯器設定</translation>
    </message>
    <message>
        <source>来讯音效设置</source>
        <translation>來訊音效設定</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>WAV音频文件 (*.wav)</source>
        <translation>WAV音訊檔案 (*.wav)</translation>
    </message>
</context>
<context>
    <name>vetra::PageDialogBar</name>
    <message>
        <source>禁止此网页再显示对话框</source>
        <translation>禁止此網頁再顯示對話框</translation>
    </message>
    <message>
        <source>这个网页问你是否离开：</source>
        <translation>這個網頁問你是否離開：</translation>
    </message>
    <message>
        <source>%1 上的网页说：</source>
        <translation>%1 上的網頁說：</translation>
    </message>
    <message>
        <source>要离开这个网页吗？你所做的更改可能不会保存。</source>
        <translation>要離開這個網頁嗎？你所做的變更可能不會儲存。</translation>
    </message>
    <message>
        <source>这个网页没有等你回答，已当作“取消”。</source>
        <translation>這個網頁沒有等你回答，已當作「取消」。</translation>
    </message>
    <message>
        <source>后面还有 %1 个对话框</source>
        <translation>後面還有 %1 個對話框</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>留下</source>
        <translation>留下</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vetra::QtSsh</name>
    <message>
        <source>主机 %1 的密钥与 %2 中记下的不同，连线已拒绝。
现在的密钥 %3 %4
这可能是有人冒充主机。若确知主机换了密钥，请先从该文件删去它的旧记录。</source>
        <translation>主機 %1 的金鑰與 %2 中記下的不同，連線已拒絕。
現在的金鑰 %3 %4
這可能是有人冒充主機。若確知主機換了金鑰，請先從該檔案刪去它的舊記錄。</translation>
    </message>
    <message>
        <source>主机密钥未能写入 %1：%2</source>
        <translation>主機金鑰未能寫入 %1：%2</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation type="vanished">密碼：</translation>
    </message>
    <message>
        <source>SSH 登录</source>
        <translation>SSH 登入</translation>
    </message>
    <message>
        <source>主机 %1 要求输入：</source>
        <translation>主機 %1 要求輸入：</translation>
    </message>
    <message>
        <source>%1 的密码：</source>
        <translation>%1 的密碼：</translation>
    </message>
</context>
<context>
    <name>vetra::QtTransportAsker</name>
    <message>
        <source>主机 %1 的密钥不在 %2 中。
%3 密钥指纹 %4
请与主机公布的指纹核对后再接受。</source>
        <translation>主機 %1 的金鑰不在 %2 中。
%3 金鑰指紋 %4
請與主機公佈的指紋核對後再接受。</translation>
    </message>
    <message>
        <source>SSH 主机密钥</source>
        <translation>SSH 主機金鑰</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>連線</translation>
    </message>
</context>
<context>
    <name>vetra::ScriptCommands</name>
    <message>
        <source>运行脚本</source>
        <translation>執行指令碼</translation>
    </message>
    <message>
        <source>脚本 (*.js);;所有文件 (*)</source>
        <translation>指令碼 (*.js);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>脚本已停止</source>
        <translation>指令碼已停止</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;脚本：</source>
        <translation>&#x3000;&#x3000;指令碼：</translation>
    </message>
</context>
<context>
    <name>vetra::ScriptEngineRun</name>
    <message>
        <source>脚本运行超过 1 秒没有返回，已中断</source>
        <translation>指令碼執行超過 1 秒沒有返回，已中斷</translation>
    </message>
    <message>
        <source>%1 第 %2 行: %3</source>
        <translation>%1 第 %2 行: %3</translation>
    </message>
    <message>
        <source>没有设置脚本输出文件夹</source>
        <translation>沒有設定指令碼輸出資料夾</translation>
    </message>
    <message>
        <source>文件名须是脚本输出文件夹里的相对路径: </source>
        <translation>檔名須是指令碼輸出資料夾裡的相對路徑: </translation>
    </message>
    <message>
        <source>文件名不能离开脚本输出文件夹: </source>
        <translation>檔名不能離開指令碼輸出資料夾: </translation>
    </message>
    <message>
        <source>无法创建文件夹: </source>
        <translation>無法建立資料夾: </translation>
    </message>
    <message>
        <source>不能写入这个文件: </source>
        <translation>不能寫入這個檔案: </translation>
    </message>
    <message>
        <source>无法写入文件: </source>
        <translation>無法寫入檔案: </translation>
    </message>
</context>
<context>
    <name>vetra::ScriptSession</name>
    <message>
        <source>无法读取脚本文件: </source>
        <translation>無法讀取指令碼檔案: </translation>
    </message>
    <message>
        <source>脚本文件太大: </source>
        <translation>指令碼檔案太大: </translation>
    </message>
    <message>
        <source>无法载入脚本引擎: </source>
        <translation>無法載入指令碼引擎: </translation>
    </message>
</context>
<context>
    <name>vetra::SiteCommands</name>
    <message>
        <source>导入 IE 收藏夹</source>
        <translation type="vanished">匯入 IE 我的最愛</translation>
    </message>
    <message>
        <source>使用此功能将会导入 IE 收藏夹，替换原有
Vetra Plexa 的 Web 最爱，您确实要继续?
(本功能仅在选择不共用IE收藏夹时有用)</source>
        <translation type="vanished">使用此功能將會匯入 IE 我的最愛，替換原有
Vetra Plexa 的 Web 最愛，您確實要繼續?
(本功能僅在選擇不共用IE我的最愛時有用)</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>导入完成</source>
        <translation>匯入完成</translation>
    </message>
    <message>
        <source>导入完成，跳过了 %1 个不是网页或 BBS 地址的快捷方式</source>
        <translation>匯入完成，跳過了 %1 個不是網頁或 BBS 位址的捷徑</translation>
    </message>
    <message>
        <source>导出完成!</source>
        <translation type="vanished">匯出完成!</translation>
    </message>
    <message>
        <source>请选择Vetra 2003设置数值所在文件夹</source>
        <translation>請選擇Vetra 2003設定數值所在資料夾</translation>
    </message>
    <message>
        <source>导入旧版设置</source>
        <translation>匯入舊版設定</translation>
    </message>
    <message>
        <source>这个文件夹里没有可导入的旧版设置，现有设置没有改动</source>
        <translation>這個資料夾裡沒有可匯入的舊版設定，現有設定沒有改動</translation>
    </message>
    <message>
        <source>无法备份现有设置，导入已取消，现有设置没有改动</source>
        <translation>無法備份現有設定，匯入已取消，現有設定沒有改動</translation>
    </message>
    <message>
        <source>
原来的设置已备份到：%1</source>
        <translation>
原來的設定已備份到：%1</translation>
    </message>
    <message>
        <source>
原来的 BBS 最爱已备份到：%1</source>
        <translation>
原來的 BBS 最愛已備份到：%1</translation>
    </message>
    <message>
        <source>找不到本版本附带的站点列表。</source>
        <translation>找不到本版本附帶的站台列表。</translation>
    </message>
    <message>
        <source>无法读取站点列表，没有更新。</source>
        <translation>無法讀取站台列表，沒有更新。</translation>
    </message>
    <message>
        <source>无法保存站点列表，原来的文件保持不变。</source>
        <translation>無法儲存站台列表，原來的檔案保持不變。</translation>
    </message>
    <message>
        <source>已添加 %1 个新站点。</source>
        <translation>已加入 %1 個新站台。</translation>
    </message>
    <message>
        <source>站点列表已是最新，没有要添加的站点。</source>
        <translation>站台列表已是最新，沒有要加入的站台。</translation>
    </message>
    <message>
        <source>更新站点列表</source>
        <translation>更新站台列表</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>导入 .url 快捷方式文件夹</source>
        <translation>匯入 .url 捷徑資料夾</translation>
    </message>
    <message>
        <source>将用 Favorites 文件夹里的 .url 快捷方式替换
Vetra 的 Web收藏夹，您确实要继续?
(本功能仅在 Web收藏夹不存为 .url 快捷方式时有用)</source>
        <translation>將用 Favorites 資料夾裡的 .url 捷徑取代
Vetra 的 Web我的最愛，您確實要繼續?
(本功能僅在 Web我的最愛不存為 .url 捷徑時有用)</translation>
    </message>
    <message>
        <source>导出完成，在 %1 写入了 %2 个快捷方式。</source>
        <translation>匯出完成，在 %1 寫入了 %2 個捷徑。</translation>
    </message>
    <message>
        <source>导入浏览器书签</source>
        <translation>匯入瀏覽器書籤</translation>
    </message>
    <message>
        <source>书签文件 (*.html *.htm);;所有文件 (*)</source>
        <translation>書籤檔案 (*.html *.htm);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>导入完成，添加了 %1 个书签。</source>
        <translation>匯入完成，加入了 %1 個書籤。</translation>
    </message>
    <message>
        <source>%1 个书签已在Web收藏夹中，没有重复添加。</source>
        <translation>%1 個書籤已在Web我的最愛中，沒有重複加入。</translation>
    </message>
    <message>
        <source>跳过了 %1 个不是网页或 BBS 地址的书签。</source>
        <translation>略過了 %1 個不是網頁或 BBS 位址的書籤。</translation>
    </message>
    <message>
        <source>无法读取这个文件，没有导入。</source>
        <translation>無法讀取這個檔案，沒有匯入。</translation>
    </message>
    <message>
        <source>这个文件超过 64 MB，不是书签文件，没有导入。</source>
        <translation>這個檔案超過 64 MB，不是書籤檔案，沒有匯入。</translation>
    </message>
    <message>
        <source>这不是浏览器导出的书签文件，没有导入。</source>
        <translation>這不是瀏覽器匯出的書籤檔案，沒有匯入。</translation>
    </message>
    <message>
        <source>书签文件的文件夹超过 32 层，没有导入。</source>
        <translation>書籤檔案的資料夾超過 32 層，沒有匯入。</translation>
    </message>
    <message>
        <source>书签文件里的书签超过十万个，没有导入。</source>
        <translation>書籤檔案裡的書籤超過十萬個，沒有匯入。</translation>
    </message>
    <message>
        <source>无法保存Web收藏夹，原来的收藏夹保持不变。</source>
        <translation>無法儲存Web我的最愛，原來的我的最愛保持不變。</translation>
    </message>
    <message>
        <source>导出浏览器书签</source>
        <translation>匯出瀏覽器書籤</translation>
    </message>
    <message>
        <source>无法写入 %1，没有导出。</source>
        <translation>無法寫入 %1，沒有匯出。</translation>
    </message>
    <message>
        <source>导出完成，书签已写入 %1。</source>
        <translation>匯出完成，書籤已寫入 %1。</translation>
    </message>
</context>
<context>
    <name>vetra::SiteListDialog</name>
    <message>
        <source>站点列表</source>
        <translation>站台列表</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>您是否确实要删除此项目?
(此动作无法复原!)</source>
        <translation>您是否確實要刪除此項目?
(此動作無法復原!)</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>尋找結果</translation>
    </message>
    <message>
        <source>输入关键字： (&amp;N)</source>
        <translation>輸入關鍵字： (&amp;N)</translation>
    </message>
    <message>
        <source>用鼠标直接拖放改变顺序，按住 Ctrl 拖放可以复制，右键菜单尚有功能。 要将某站点或文件夹移到其他文件夹内，只要拖放到目标文件夹上停留一秒，文件夹就会自动展开</source>
        <translation>用滑鼠直接拖放改變順序，按住 Ctrl 拖放可以複製，右鍵選單尚有功能。 要將某站台或資料夾移到其他資料夾內，只要拖放到目標資料夾上停留一秒，資料夾就會自動展開</translation>
    </message>
    <message>
        <source>未找到 </source>
        <translation>未找到 </translation>
    </message>
</context>
<context>
    <name>vetra::SiteOptionsPage</name>
    <message>
        <source>主机发送文件：</source>
        <translation>主機傳送檔案：</translation>
    </message>
    <message>
        <source>存到</source>
        <translation>存到</translation>
    </message>
    <message>
        <source>默认为 ~/Downloads</source>
        <translation>預設為 ~/Downloads</translation>
    </message>
    <message>
        <source>下载文件夹</source>
        <translation>下載資料夾</translation>
    </message>
    <message>
        <source>如果空闲</source>
        <translation>如果空閒</translation>
    </message>
    <message>
        <source>如果在</source>
        <translation>如果在</translation>
    </message>
    <message>
        <source>粘贴文字太长超过</source>
        <translation>貼上文字太長超過</translation>
    </message>
    <message>
        <source>BBS画面右方显示卷轴</source>
        <translation>BBS畫面右方顯示捲軸</translation>
    </message>
    <message>
        <source>文字超出画面自动换行 (UNIX主机需要)</source>
        <translation>文字超出畫面自動換行 (UNIX主機需要)</translation>
    </message>
    <message>
        <source>本地端回应 (MUD需要)</source>
        <translation>本地端回應 (MUD需要)</translation>
    </message>
    <message>
        <source>鼠标选定</source>
        <translation>滑鼠選定</translation>
    </message>
    <message>
        <source>箭头键</source>
        <translation>箭頭鍵</translation>
    </message>
    <message>
        <source>Backspace 键</source>
        <translation>Backspace 鍵</translation>
    </message>
    <message>
        <source>Delete键</source>
        <translation>Delete鍵</translation>
    </message>
    <message>
        <source>BBS相关功能</source>
        <translation>BBS相關功能</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>秒后送出下列字符串</source>
        <translation>秒後送出下列字串</translation>
    </message>
    <message>
        <source>秒内被断线自动重连，重连间隔</source>
        <translation>秒內被斷線自動重連，重連間隔</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>个字符就自动换行 (一个汉字两字符)</source>
        <translation>個字元就自動換行 (一個漢字兩字元)</translation>
    </message>
    <message>
        <source>粘贴彩色文字把 ESC 转换成：</source>
        <translation>貼上彩色文字把 ESC 轉換成：</translation>
    </message>
    <message>
        <source>大多数站点用 ^U或^C^H^H</source>
        <translation>大多數站台用 ^U或^C^H^H</translation>
    </message>
    <message>
        <source>屏幕缓冲区保存文字行数</source>
        <translation>螢幕緩衝區儲存文字列數</translation>
    </message>
    <message>
        <source>终端机设置</source>
        <translation>終端機設定</translation>
    </message>
    <message>
        <source>终端机型态：</source>
        <translation>終端機型態：</translation>
    </message>
    <message>
        <source>键盘按键映射：</source>
        <translation>鍵盤按鍵對映：</translation>
    </message>
    <message>
        <source>中文内码自动转换</source>
        <translation>中文內碼自動轉換</translation>
    </message>
    <message>
        <source>显示文字转码</source>
        <translation>顯示文字轉碼</translation>
    </message>
    <message>
        <source>输入文字转码</source>
        <translation>輸入文字轉碼</translation>
    </message>
    <message>
        <source>自动检测中文双字节</source>
        <translation>自動偵測中文雙位元組</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>确实要删除?</source>
        <translation>確實要刪除?</translation>
    </message>
    <message>
        <source>无法删除，可能此键盘映射正在使用中</source>
        <translation>無法刪除，可能此鍵盤對映正在使用中</translation>
    </message>
    <message>
        <source>连线后运行的脚本 (*.js)</source>
        <translation>連線後執行的指令碼 (*.js)</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>默认为 ~/Documents/Vetra</source>
        <translation>預設為 ~/Documents/Vetra</translation>
    </message>
    <message>
        <source>登录脚本：</source>
        <translation>登入指令碼：</translation>
    </message>
    <message>
        <source>脚本输出文件夹：</source>
        <translation>指令碼輸出資料夾：</translation>
    </message>
    <message>
        <source>站点内码</source>
        <translation>站台內碼</translation>
    </message>
    <message>
        <source>登录脚本</source>
        <translation>登入指令碼</translation>
    </message>
    <message>
        <source>脚本 (*.js);;所有文件 (*)</source>
        <translation>指令碼 (*.js);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>脚本输出文件夹</source>
        <translation>指令碼輸出資料夾</translation>
    </message>
    <message>
        <source>断线后自动重连，最多重试</source>
        <translation>斷線後自動重連，最多重試</translation>
    </message>
    <message>
        <source>次 (间隔逐渐加长到一分钟)</source>
        <translation>次 (間隔逐漸加長到一分鐘)</translation>
    </message>
    <message>
        <source>重新检测</source>
        <translation>重新偵測</translation>
    </message>
    <message>
        <source>方向键和退格键在汉字上：
文章编辑器里%1；
其他画面%2。</source>
        <translation>方向鍵和退格鍵在漢字上：
文章編輯器裡%1；
其他畫面%2。</translation>
    </message>
</context>
<context>
    <name>vetra::SiteSettingsSheet</name>
    <message>
        <source>站点选项</source>
        <translation>站台選項</translation>
    </message>
    <message>
        <source>BBS自动回讯</source>
        <translation>BBS自動回訊</translation>
    </message>
    <message>
        <source>看板浏览</source>
        <translation>看板瀏覽</translation>
    </message>
</context>
<context>
    <name>vetra::StringsDialog</name>
    <message>
        <source>文字内容包含控制字符，用^M表示Enter，^[表示ESC</source>
        <translation>文字內容包含控制字元，用^M表示Enter，^[表示ESC</translation>
    </message>
    <message>
        <source>文字内容包含ANSI颜色码，需做ESC转换成其他字符</source>
        <translation>文字內容包含ANSI顏色碼，需做ESC轉換成其他字元</translation>
    </message>
    <message>
        <source>按下Enter可送出选定的文字，按下ESC取消 ( 用箭头键上下选字，左右换页 )</source>
        <translation>按下Enter可送出選定的文字，按下ESC取消 ( 用箭頭鍵上下選字，左右換頁 )</translation>
    </message>
    <message>
        <source>常用文字</source>
        <translation>常用文字</translation>
    </message>
    <message>
        <source>热键</source>
        <translation>熱鍵</translation>
    </message>
    <message>
        <source>设置对BBS站点送出的常用字符串，可使用控制字符 (关于控制字符请参阅说明文件，ESC键用^[表示)</source>
        <translation>設定對BBS站台送出的常用字串，可使用控制字元 (關於控制字元請參閱說明檔案，ESC鍵用^[表示)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>所有此页下的字符串会一并删除，是否继续?</source>
        <translation>所有此頁下的字串會一併刪除，是否繼續?</translation>
    </message>
    <message>
        <source>尚未输入数据!</source>
        <translation>尚未輸入資料!</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>確定刪除?</translation>
    </message>
</context>
<context>
    <name>vetra::SymbolPalette</name>
    <message>
        <source>标点符号输入程序</source>
        <translation>標點符號輸入程式</translation>
    </message>
    <message>
        <source>标点</source>
        <translation>標點</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>製表符</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>方塊</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>希腊字母</source>
        <translation>希臘字母</translation>
    </message>
    <message>
        <source>日文假名</source>
        <translation>日文假名</translation>
    </message>
    <message>
        <source>注音符号</source>
        <translation>注音符號</translation>
    </message>
    <message>
        <source>特殊符号</source>
        <translation>特殊符號</translation>
    </message>
</context>
<context>
    <name>vetra::ToolbarDialog</name>
    <message>
        <source>自定义工具栏</source>
        <translation>自訂工具列</translation>
    </message>
    <message>
        <source>可用工具栏按钮：</source>
        <translation>可用工具列按鈕：</translation>
    </message>
    <message>
        <source>当前工具栏按钮：</source>
        <translation>目前工具列按鈕：</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>分隔符</source>
        <translation>分隔符</translation>
    </message>
</context>
<context>
    <name>vetra::TransferDialogs</name>
    <message>
        <source>选择要发送的文件</source>
        <translation>選擇要傳送的檔案</translation>
    </message>
    <message>
        <source>接收文件</source>
        <translation>接收檔案</translation>
    </message>
    <message>
        <source>站点“%1”要发送文件给你。
文件由主机命名，可能来自任何人的文章；只接收你信任的文件。</source>
        <translation>站台「%1」要傳送檔案給你。
檔案由主機命名，可能來自任何人的文章；只接收你信任的檔案。</translation>
    </message>
</context>
<context>
    <name>vetra::ViewBridge</name>
    <message>
        <source>无法打开 %1：没有可以打开它的程序</source>
        <translation>無法開啟 %1：沒有可以開啟它的程式</translation>
    </message>
</context>
<context>
    <name>vetra::WebCommands</name>
    <message>
        <source>Internet 选项</source>
        <translation type="vanished">Internet 選項</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>清除网页数据</source>
        <translation>清除網頁資料</translation>
    </message>
</context>
<context>
    <name>vetra::WebPage</name>
    <message>
        <source>这个网页的显示进程已结束 (%1)。
按“网页重读”重新载入。</source>
        <translation>這個網頁的顯示程式已結束 (%1)。
按「網頁重讀」重新載入。</translation>
    </message>
</context>
<context>
    <name>vetra::WebSocketRelay</name>
    <message>
        <source>证书无效，连线已拒绝：%1</source>
        <translation>憑證無效，連線已拒絕：%1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
</context>
</TS>
