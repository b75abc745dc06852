<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>

中文 BBS 与网页浏览客户端
多分页 Telnet 连线、ANSI 彩色编辑、站点收藏与网页浏览

Qt </source>
        <translation>

A client for Chinese BBS and the web
Tabbed telnet connections, ANSI colour editing, an address book of sites and web browsing

Qt </translation>
    </message>
</context>
<context>
    <name>AdFilterDialogs</name>
    <message>
        <source>挡广告字符串</source>
        <translation>Ad Filter Strings</translation>
    </message>
    <message>
        <source>如果&#x3000;网页网址包含：</source>
        <translation>If the page address contains:</translation>
    </message>
    <message>
        <source>或是&#x3000;网页标题包含：</source>
        <translation>Or the page title contains:</translation>
    </message>
    <message>
        <source>WWW挡广告设置</source>
        <translation>Web Ad Filters</translation>
    </message>
    <message>
        <source>挡广告字符串设置：</source>
        <translation>Ad filter strings:</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>本机IP地址</source>
        <translation>Local IP Address</translation>
    </message>
</context>
<context>
    <name>DefaultProgram</name>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>EntryDialogs</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>请键入名称：</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>网页</source>
        <translation>Web Page</translation>
    </message>
    <message>
        <source>网站名称：</source>
        <translation>Site name:</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Address:</translation>
    </message>
</context>
<context>
    <name>OptionWidgets</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>请键入名称：</source>
        <translation>Enter a name:</translation>
    </message>
</context>
<context>
    <name>OptionsSheet</name>
    <message>
        <source>注意</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>SiteSettingsSheet</name>
    <message>
        <source>修改当前连线的设置数值</source>
        <translation>Settings of the Current Connection</translation>
    </message>
</context>
<context>
    <name>SiteSheet</name>
    <message>
        <source>站点设置</source>
        <translation>Site Settings</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>Connection</translation>
    </message>
</context>
<context>
    <name>StringsDialog</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>常用文字文件 &quot;FUS&quot; 已损坏，只读出了损坏之前的部分。
保存修改前，原文件会先另存一份 (FUS.damaged)。</source>
        <translation>The frequently used strings file &quot;FUS&quot; is damaged; only the part before the damage was read.
Before your changes are saved, the original file is kept as FUS.damaged.</translation>
    </message>
    <message>
        <source>无法读取常用文字文件 &quot;FUS&quot;，修改不会被保存。</source>
        <translation>The frequently used strings file &quot;FUS&quot; cannot be read; changes will not be saved.</translation>
    </message>
</context>
<context>
    <name>WebCommands</name>
    <message>
        <source>网页 (*.htm *.html);;所有文件 (*)</source>
        <translation>Web pages (*.htm *.html);;All files (*)</translation>
    </message>
</context>
<context>
    <name>vetra</name>
    <message>
        <source>询问</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>总是接收</source>
        <translation>Always accept</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>新建 (&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>保存 (&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>删除 (&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>取消 (&amp;N)</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>设置不完整，必须输入要自动回应的信息!</source>
        <translation>Incomplete: enter the text to reply to!</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>Delete it?</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>输入旧密码</source>
        <translation>Enter the old password</translation>
    </message>
    <message>
        <source>输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>以上填入文字的地方，都可以使用像是Enter，箭头键，等等的各种控制字符

使用本功能正确设置，可在登录BBS站的时候，完全免输入帐号密码自动登录

这是个非常方便的功能请多加利用，详细设置方式请见教学文件。</source>
        <translation>Every text field above may hold control characters such as Enter, the arrow keys and others.

Set up well, this logs you in to a BBS automatically, without typing your account and password.

It is a very handy feature: see the guide for how to set it up.</translation>
    </message>
    <message>
        <source>未指定</source>
        <translation>Not assigned</translation>
    </message>
    <message>
        <source>此热键原本指定给其他功能，若继续则

原功能的热键会被取消，是否继续?</source>
        <translation>This hot key is assigned to another command. If you go on,

that command loses it. Go on?</translation>
    </message>
    <message>
        <source>确实要删除?</source>
        <translation>Really delete?</translation>
    </message>
    <message>
        <source>修改 (&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>取消 (&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>编辑键盘按键映射：%1</source>
        <translation>Edit Key Map: %1</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>设置不完整!</source>
        <translation>Incomplete settings!</translation>
    </message>
    <message>
        <source>指定的按键已经存在，无法重复指定!</source>
        <translation>That key is already mapped and cannot be mapped twice!</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>PC喇叭</source>
        <translation>PC speaker</translation>
    </message>
    <message>
        <source>拨放WAV文件</source>
        <translation>Play a WAV file</translation>
    </message>
    <message>
        <source>由于您设置为不使用字体大小随窗口大小动态调整，
您必须选择一种固定字体作为显示之用。</source>
        <translation>As the font size no longer follows the window size,
please choose a fixed font for the display.</translation>
    </message>
    <message>
        <source>允许同时运行多个 Vetra 程序</source>
        <translation>Allow several Vetra programs at once</translation>
    </message>
    <message>
        <source>退出程序若还有分页打开要询问</source>
        <translation>Ask before exiting while tabs are open</translation>
    </message>
    <message>
        <source>关闭BBS连线画面若还在连接中要询问</source>
        <translation>Ask before closing a BBS tab that is still connected</translation>
    </message>
    <message>
        <source>连双击连线标签关闭连线</source>
        <translation>Double-click a tab to close it</translation>
    </message>
    <message>
        <source>热键切换连线时，连线标签循环显示</source>
        <translation>Switching tabs by hot key wraps around</translation>
    </message>
    <message>
        <source>主窗口最小化时隐藏到系统列</source>
        <translation>Hide in the system tray when minimized</translation>
    </message>
    <message>
        <source>关闭分页后跳回上一个浏览的分页</source>
        <translation>After closing a tab, return to the tab viewed before</translation>
    </message>
    <message>
        <source>连线标签显示编号</source>
        <translation>Number the tabs</translation>
    </message>
    <message>
        <source>使用按钮式连线标签</source>
        <translation>Button-style tabs</translation>
    </message>
    <message>
        <source>主要工具栏</source>
        <translation>Main toolbar</translation>
    </message>
    <message>
        <source>地址列</source>
        <translation>Address bar</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>关闭连线按钮</source>
        <translation>Close button</translation>
    </message>
    <message>
        <source>连线标签列</source>
        <translation>Tab bar</translation>
    </message>
    <message>
        <source>ANSI 颜色工具栏</source>
        <translation>ANSI colour toolbar</translation>
    </message>
    <message>
        <source>Web 工具栏</source>
        <translation>Web toolbar</translation>
    </message>
    <message>
        <source>字体大小随窗口大小动态调整</source>
        <translation>Font size follows the window size</translation>
    </message>
    <message>
        <source>选定文字之后放开鼠标即自动复制</source>
        <translation>Copy the selection when the mouse button is released</translation>
    </message>
    <message>
        <source>断线后按Enter重新连接</source>
        <translation>Press Enter to reconnect after a disconnection</translation>
    </message>
    <message>
        <source>没有连线时按Enter打开上次连线</source>
        <translation>Press Enter without a connection to reopen the last one</translation>
    </message>
    <message>
        <source>BBS画面不使用逐字输出 (速度快一倍但遇乱码会发生文字对齐错误)</source>
        <translation>Do not draw BBS screens character by character (twice as fast, but garbled text may misalign)</translation>
    </message>
    <message>
        <source>断线之后自动关闭BBS画面</source>
        <translation>Close a BBS tab when it disconnects</translation>
    </message>
    <message>
        <source>复制完毕自动取消选定</source>
        <translation>Clear the selection after copying</translation>
    </message>
    <message>
        <source>来讯闪烁窗口标题</source>
        <translation>Flash the window title on a message</translation>
    </message>
    <message>
        <source>自动切换到有来讯的连线 (不建议)</source>
        <translation>Switch to the tab with a new message (not recommended)</translation>
    </message>
    <message>
        <source>自动阻挡弹出式广告窗口 </source>
        <translation>Block pop-up windows </translation>
    </message>
    <message>
        <source>关闭 Script 调试窗口</source>
        <translation>Turn off the script debugger window</translation>
    </message>
    <message>
        <source>在网址列输入后开新的网页</source>
        <translation>Open a new page for an address typed in the address bar</translation>
    </message>
    <message>
        <source>Web 最爱菜单超过屏幕可显示范围时换行</source>
        <translation>Wrap the web favorites menu when it is taller than the screen</translation>
    </message>
    <message>
        <source>Web 最爱和 IE 收藏夹共用</source>
        <translation type="vanished">Share the web favorites with Internet Explorer&apos;s</translation>
    </message>
    <message>
        <source>Web 最爱按名称排序 (本功能当前仅和 IE共用时有效)</source>
        <translation>Sort the web favorites by name (only when shared with Internet Explorer)</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>不使用</source>
        <translation>None</translation>
    </message>
    <message>
        <source>简体转繁体</source>
        <translation>Simplified to traditional</translation>
    </message>
    <message>
        <source>繁体转简体</source>
        <translation>Traditional to simplified</translation>
    </message>
    <message>
        <source>本栏空白，则送出零字符，可用控制字符。
控制字符用法如下：
可以^表示Ctrl，例如^M就等于Ctrl+M。也可以用\x直接加上
字符的十六进制码，例如\x7f，\x0a...等 ( 详见说明文件。</source>
        <translation>Left empty, a zero byte is sent. Control characters may be used.
Control characters are written so:
^ stands for Ctrl, so ^M is Ctrl+M. \x followed by
the character&apos;s hexadecimal code works too, as in \x7f, \x0a... (see the help).</translation>
    </message>
    <message>
        <source>新建键盘映射</source>
        <translation>New Key Map</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>修改 (&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>送出 (&amp;O)</source>
        <translation>Send (&amp;O)</translation>
    </message>
    <message>
        <source>关闭 (&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>新</source>
        <translation>New</translation>
    </message>
    <message>
        <source>改</source>
        <translation>Ren</translation>
    </message>
    <message>
        <source>删</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>添加 -&gt;</source>
        <translation>Add -&gt;</translation>
    </message>
    <message>
        <source>&lt;- 删除</source>
        <translation>&lt;- Remove</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>打开站点列表</source>
        <translation>Open the site list</translation>
    </message>
    <message>
        <source>新建连线分页</source>
        <translation>Open a new connection tab</translation>
    </message>
    <message>
        <source>停止加载网页 / 断开BBS连线</source>
        <translation>Stop loading the page / disconnect from the BBS</translation>
    </message>
    <message>
        <source>关闭这个连线</source>
        <translation>Close this connection</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>选定整个画面</source>
        <translation>Select the whole screen</translation>
    </message>
    <message>
        <source>切换到上一个连线</source>
        <translation>Switch to the previous connection</translation>
    </message>
    <message>
        <source>切换到下一个连线</source>
        <translation>Switch to the next connection</translation>
    </message>
    <message>
        <source>设置字体</source>
        <translation>Font settings</translation>
    </message>
    <message>
        <source>切换全屏浏览</source>
        <translation>Toggle full screen</translation>
    </message>
    <message>
        <source>Vetra各项设置</source>
        <translation>Vetra options</translation>
    </message>
    <message>
        <source>将正在浏览的站点加到收藏夹</source>
        <translation>Add the site you are viewing to the favorites</translation>
    </message>
    <message>
        <source>关于这个软件</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>标点符号输入程序</source>
        <translation>Punctuation input</translation>
    </message>
    <message>
        <source>网页重读 / BBS 重新连接</source>
        <translation>Reload the page / reconnect to the BBS</translation>
    </message>
    <message>
        <source>复制 (包含ANSI彩色)</source>
        <translation>Copy with ANSI colours</translation>
    </message>
    <message>
        <source>设置BBS背景</source>
        <translation>BBS background</translation>
    </message>
    <message>
        <source>开新空白网页</source>
        <translation>Open a new blank web page</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>WWW连线 http:// (可设热键)</source>
        <translation>Web address http:// (may have a hot key)</translation>
    </message>
    <message>
        <source>Telnet连线 telnet:// (可设热键)</source>
        <translation>Telnet address telnet:// (may have a hot key)</translation>
    </message>
    <message>
        <source>自动检测双字节汉字</source>
        <translation>Detect double-byte Chinese characters</translation>
    </message>
    <message>
        <source>自动阻挡弹出式广告窗口</source>
        <translation>Block pop-up windows</translation>
    </message>
    <message>
        <source>Vetra 窗口上锁 (退出座位时使用)</source>
        <translation>Lock the Vetra window (when you leave your seat)</translation>
    </message>
    <message>
        <source>上单页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下单页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>清除地址列所有纪录?</source>
        <translation>Clear all addresses in the address bar&apos;s history?</translation>
    </message>
    <message>
        <source>清除连线纪录菜单?</source>
        <translation>Clear the menu of recent connections?</translation>
    </message>
    <message>
        <source>每列最大字数：</source>
        <translation>Characters per line:</translation>
    </message>
    <message>
        <source>每页显示行数：</source>
        <translation>Lines per page:</translation>
    </message>
    <message>
        <source>列数：</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>行数：</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>是否将 Vetra 设为默认的Telnet程序?</source>
        <translation>Make Vetra the default telnet program?</translation>
    </message>
    <message>
        <source>是否将 Vetra 设为默认的浏览器?</source>
        <translation>Make Vetra the default web browser?</translation>
    </message>
    <message>
        <source>是否默认使用 Vetra 来打开ANSI彩色档(*.ans)?</source>
        <translation>Open ANSI colour files (*.ans) with Vetra by default?</translation>
    </message>
    <message>
        <source>只送出前景颜色</source>
        <translation>Send the foreground colour only</translation>
    </message>
    <message>
        <source>只送出背景颜色</source>
        <translation>Send the background colour only</translation>
    </message>
    <message>
        <source>送出颜色还原码</source>
        <translation>Send the colour reset code</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <source>再次确认密码</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>请键入Vetra密码：
输入后请按Enter确定，或按Esc取消</source>
        <translation>Enter the Vetra password:
then press Enter to confirm, or Esc to cancel</translation>
    </message>
    <message>
        <source>两次密码不同!</source>
        <translation>The two passwords differ!</translation>
    </message>
    <message>
        <source>Web收藏夹</source>
        <translation>Web Favorites</translation>
    </message>
    <message>
        <source>BBS收藏夹</source>
        <translation>BBS Favorites</translation>
    </message>
    <message>
        <source>BBS站点列表</source>
        <translation>BBS Site List</translation>
    </message>
    <message>
        <source>翻到文章末尾，把整篇文章保存到文件</source>
        <translation>Page to the end of the article and save all of it to a file</translation>
    </message>
    <message>
        <source>翻到文章末尾，把整篇文章复制到剪贴板</source>
        <translation>Page to the end of the article and copy all of it to the clipboard</translation>
    </message>
    <message>
        <source>只接受这一次</source>
        <translation>Accept Once</translation>
    </message>
    <message>
        <source>接受并记住</source>
        <translation>Accept and Remember</translation>
    </message>
    <message>
        <source>主机送来的数据太多，连线已中断</source>
        <translation>The host sent too much data; the connection was closed</translation>
    </message>
    <message>
        <source>网关发来的 ping 太多，连线已中断</source>
        <translation>The gateway sent too many pings; the connection was closed</translation>
    </message>
    <message>
        <source>新建站点到当前位置 (&amp;N)</source>
        <translation>&amp;New Site Here</translation>
    </message>
    <message>
        <source>新建文件夹到当前位置 (&amp;U)</source>
        <translation>New Folder Here (&amp;U)</translation>
    </message>
    <message>
        <source>设置 (&amp;M)</source>
        <translation>Settings (&amp;M)</translation>
    </message>
    <message>
        <source>剪切 (&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>复制 (&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>粘贴到此位置 (&amp;P)</source>
        <translation>&amp;Paste Here</translation>
    </message>
    <message>
        <source>粘贴到此文件夹内 (&amp;F)</source>
        <translation>Paste into This &amp;Folder</translation>
    </message>
    <message>
        <source>加到收藏夹 (&amp;F)</source>
        <translation>Add to &amp;Favorites</translation>
    </message>
    <message>
        <source>加到主页 (&amp;H)</source>
        <translation>Add to &amp;Home Pages</translation>
    </message>
    <message>
        <source>到此文件夹下 (&amp;F)</source>
        <translation>Into This &amp;Folder</translation>
    </message>
    <message>
        <source>到此位置 (&amp;P)</source>
        <translation>To This &amp;Place</translation>
    </message>
    <message>
        <source>新建 BBS 站点 (&amp;B)</source>
        <translation>New &amp;BBS Site</translation>
    </message>
    <message>
        <source>新建网页 (&amp;W)</source>
        <translation>New &amp;Web Page</translation>
    </message>
    <message>
        <source>查找站点 (&amp;F)</source>
        <translation>&amp;Find Site</translation>
    </message>
    <message>
        <source>新建站点 (&amp;A)</source>
        <translation>&amp;Add Site</translation>
    </message>
    <message>
        <source>新建文件夹 (&amp;L)</source>
        <translation>New Fo&amp;lder</translation>
    </message>
    <message>
        <source>设置 (&amp;E)</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>复制 (&amp;O)</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <source>粘贴 (&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>连线 (&amp;C)</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>关闭 (&amp;X)</source>
        <translation>Close (&amp;X)</translation>
    </message>
    <message>
        <source>请选择背景图!</source>
        <translation>Choose a background picture!</translation>
    </message>
    <message>
        <source>不使用背景图(单色背景)</source>
        <translation>No picture (plain background)</translation>
    </message>
    <message>
        <source>使用透明背景(桌面抓图)</source>
        <translation>Transparent (a picture of the desktop)</translation>
    </message>
    <message>
        <source>图片并排</source>
        <translation>Tiled</translation>
    </message>
    <message>
        <source>图片置于中央</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>图片放大到整个窗口</source>
        <translation>Stretched over the window</translation>
    </message>
    <message>
        <source>加载图档失败</source>
        <translation>The picture could not be loaded</translation>
    </message>
    <message>
        <source>无法抓取桌面画面，改为不使用背景图</source>
        <translation>The desktop could not be captured; no background picture is used</translation>
    </message>
    <message>
        <source>启用平滑绘图模式可以使BBS画面输出更平顺，完全避免任何闪烁，

但是会耗用比较多的内存和系统资源，除非吹毛求疵，建议不必使用！</source>
        <translation>Smooth drawing makes BBS screens draw more evenly, without any flicker,

but uses more memory and system resources: unless you are very particular, you need not use it!</translation>
    </message>
    <message>
        <source>复制 (包含ANSI彩色) (&amp;A)</source>
        <translation>Copy with &amp;ANSI Colours</translation>
    </message>
    <message>
        <source>复制并粘贴 (&amp;B)</source>
        <translation>Copy and Paste (&amp;B)</translation>
    </message>
    <message>
        <source>保存整篇文章 (&amp;W)</source>
        <translation>Save the &amp;Whole Article</translation>
    </message>
    <message>
        <source>复制整篇文章 (&amp;R)</source>
        <translation>Copy the Whole A&amp;rticle</translation>
    </message>
    <message>
        <source>选定整个画面 (&amp;S)</source>
        <translation>&amp;Select the Screen</translation>
    </message>
    <message>
        <source>选定全部内容 (&amp;L)</source>
        <translation>Se&amp;lect All</translation>
    </message>
    <message>
        <source>直接打开 (&amp;D)</source>
        <translation>Open &amp;Directly</translation>
    </message>
    <message>
        <source>加上 http:// 打开 (&amp;H)</source>
        <translation>Open with &amp;http://</translation>
    </message>
    <message>
        <source>作为连线地址打开 (&amp;T)</source>
        <translation>Open as a &amp;Telnet Address</translation>
    </message>
    <message>
        <source>加上 ftp:// 打开 (&amp;F)</source>
        <translation>Open with &amp;ftp://</translation>
    </message>
    <message>
        <source>正常颜色</source>
        <translation>Normal Colours</translation>
    </message>
    <message>
        <source>高亮度颜色</source>
        <translation>Bright Colours</translation>
    </message>
    <message>
        <source>黑</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>移除 (&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>编辑 (&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>确定 (&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>至少有一个区域不能空白!</source>
        <translation>At least one of the fields must be filled in!</translation>
    </message>
    <message>
        <source>删除临时文件 (&amp;F)</source>
        <translation>Delete Temporary &amp;Files</translation>
    </message>
    <message>
        <source>删除 Cookies (&amp;I)</source>
        <translation>Delete Cook&amp;ies</translation>
    </message>
    <message>
        <source>清除历史记录 (&amp;H)</source>
        <translation>Clear &amp;History</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>GB 简体 (GBK)</source>
        <translation>GB simplified (GBK)</translation>
    </message>
    <message>
        <source>Big5 繁体 (UAO)</source>
        <translation>Big5 traditional (UAO)</translation>
    </message>
    <message>
        <source>UTF-8 (以 GB 显示)</source>
        <translation>UTF-8 (shown as GB)</translation>
    </message>
    <message>
        <source>UTF-8 (以 Big5 显示)</source>
        <translation>UTF-8 (shown as Big5)</translation>
    </message>
    <message>
        <source>网关没有回应，连线已中断</source>
        <translation>The gateway stopped answering; the connection was closed</translation>
    </message>
    <message>
        <source>常用文字</source>
        <translation>Frequently Used Strings</translation>
    </message>
    <message>
        <source>没有在阅读文章</source>
        <translation>Not reading an article</translation>
    </message>
    <message>
        <source>接收文件</source>
        <translation>Receiving a File</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Sending a File</translation>
    </message>
    <message>
        <source>主机没有同意二进制传输，无法传送文件。</source>
        <translation>The host did not agree to binary transfer; no file can be sent.</translation>
    </message>
    <message>
        <source>已拒绝主机发来的文件。</source>
        <translation>The file the host sent was refused.</translation>
    </message>
    <message>
        <source>文件比下载文件夹的剩余空间还大，已拒绝。</source>
        <translation>The file is larger than the free space of the download folder; it was refused.</translation>
    </message>
    <message>
        <source>主机 30 秒没有回应，传送失败。</source>
        <translation>The host did not answer for 30 seconds; the transfer failed.</translation>
    </message>
    <message>
        <source>已取消传送。</source>
        <translation>The transfer was cancelled.</translation>
    </message>
    <message>
        <source>主机给的文件名不安全，已拒绝。</source>
        <translation>The file name the host gave is unsafe; it was refused.</translation>
    </message>
    <message>
        <source>找不到 rz 或 sz，请安装 lrzsz。</source>
        <translation>rz or sz was not found: please install lrzsz.</translation>
    </message>
    <message>
        <source>传送失败。</source>
        <translation>The transfer failed.</translation>
    </message>
    <message>
        <source>连线断开，传送失败。</source>
        <translation>The connection closed; the transfer failed.</translation>
    </message>
    <message>
        <source>无法写入下载文件夹。</source>
        <translation>Cannot write to the download folder.</translation>
    </message>
    <message>
        <source>没有选择要发送的文件。</source>
        <translation>No file was chosen to send.</translation>
    </message>
    <message>
        <source>设置Vetra密码</source>
        <translation>Set the Vetra Password</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong Password</translation>
    </message>
    <message>
        <source>请设置Vetra密码，以后解锁窗口时要输入它：
输入后请按Enter确定，或按Esc取消</source>
        <translation>Set the Vetra password; you will type it to unlock the window:
then press Enter to confirm, or Esc to cancel</translation>
    </message>
    <message>
        <source>密码错误，请重新键入Vetra密码：
输入后请按Enter确定，或按Esc取消</source>
        <translation>Wrong password. Type the Vetra password again:
then press Enter to confirm, or Esc to cancel</translation>
    </message>
    <message>
        <source>接收这一次</source>
        <translation>Accept This Once</translation>
    </message>
    <message>
        <source>总是接收这个站点的文件</source>
        <translation>Always Accept Files from This Site</translation>
    </message>
    <message>
        <source>剩余 %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>Web收藏夹存为 Favorites 文件夹里的 .url 快捷方式</source>
        <translation>Keep web favorites as .url shortcuts in the Favorites folder</translation>
    </message>
    <message>
        <source>本站光标按字节移动：方向键和退格键在汉字上送两次</source>
        <translation type="vanished">This board moves the cursor by byte: arrow keys and Backspace go twice over a Chinese character</translation>
    </message>
    <message>
        <source>本站光标移动方式尚未检测：下次在汉字上按方向键或退格键时检测</source>
        <translation type="vanished">Not yet known how this board moves the cursor: found out the next time an arrow key or Backspace is pressed over a Chinese character</translation>
    </message>
    <message>
        <source>本站光标按整个汉字移动：方向键和退格键在汉字上只送一次</source>
        <translation type="vanished">This board moves the cursor by whole character: arrow keys and Backspace go once over a Chinese character</translation>
    </message>
    <message>
        <source>连线失败!</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>按字节移动，送两次</source>
        <translation>by byte, sent twice</translation>
    </message>
    <message>
        <source>按整个汉字移动，只送一次</source>
        <translation>by whole character, sent once</translation>
    </message>
    <message>
        <source>尚未检测，下次按键时检测</source>
        <translation>not known yet, found out at the next press</translation>
    </message>
</context>
<context>
    <name>vetra::AboutDialog</name>
    <message>
        <source>关于这个软件</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>复制信息</source>
        <translation>Copy Information</translation>
    </message>
    <message>
        <source>关于 Qt</source>
        <translation>About Qt</translation>
    </message>
</context>
<context>
    <name>vetra::App</name>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>vetra::AppParts</name>
    <message>
        <source>请选择要把Vetra设置数值备份到哪里?</source>
        <translation>Where should the Vetra settings be backed up?</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>重要文件遗失，请重新安装!</source>
        <translation>Important files are missing: please reinstall!</translation>
    </message>
    <message>
        <source>无法载入网页组件。
</source>
        <translation>The web component cannot be loaded.
</translation>
    </message>
</context>
<context>
    <name>vetra::AutoReplyPage</name>
    <message>
        <source>用密码保护自动回覆的文字内容。</source>
        <translation>Protect the reply texts with a password.</translation>
    </message>
    <message>
        <source>修改 (&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>说明 (&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>设置密码 (&amp;P)</source>
        <translation>Set &amp;Password</translation>
    </message>
    <message>
        <source>使用字符串事件触发，自动回覆主机送来的信息
可用来全自动登录BBS站，但是机密数据请务必记得勾选密码保护</source>
        <translation>Replies sent automatically when the host sends a given text.
They can log you in to a BBS on their own; for secrets, remember to tick password protection.</translation>
    </message>
    <message>
        <source>如果收到信息</source>
        <translation>When receiving</translation>
    </message>
    <message>
        <source>就自动回覆</source>
        <translation>reply with</translation>
    </message>
    <message>
        <source>从第</source>
        <translation>Start replying at the</translation>
    </message>
    <message>
        <source>次收到这个信息开始，才自动回覆 (整数)</source>
        <translation>th time this text is received (a whole number)</translation>
    </message>
    <message>
        <source>在自动回覆</source>
        <translation>Stop replying after</translation>
    </message>
    <message>
        <source>次之后，就不再自动回覆 (整数)</source>
        <translation>replies (a whole number)</translation>
    </message>
</context>
<context>
    <name>vetra::BackgroundDialog</name>
    <message>
        <source>设置背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>位图文件(*.bmp)</source>
        <translation>Bitmap files (*.bmp)</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>背景亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>背景图片路径：</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>浏览 (&amp;B)</source>
        <translation>&amp;Browse</translation>
    </message>
</context>
<context>
    <name>vetra::BbsView</name>
    <message>
        <source>保存整篇文章</source>
        <translation>Save the Whole Article</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>ANSI 文件 (*.ans)</source>
        <translation>ANSI files (*.ans)</translation>
    </message>
    <message>
        <source>网页 (*.html)</source>
        <translation>Web pages (*.html)</translation>
    </message>
    <message>
        <source>把站点折断的行接回一行</source>
        <translation>Join the lines the site broke</translation>
    </message>
    <message>
        <source>复制整篇文章</source>
        <translation>Copy the Whole Article</translation>
    </message>
    <message>
        <source>请在阅读文章时使用。</source>
        <translation>Use this while reading an article.</translation>
    </message>
    <message>
        <source>已停止：%1。</source>
        <translation>Stopped: %1.</translation>
    </message>
    <message>
        <source>无法写入 %1。</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>纯文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>Text files (*.txt);;All files (*.*)</translation>
    </message>
    <message>
        <source>复制链接地址</source>
        <translation>Copy Link Address</translation>
    </message>
    <message>
        <source>全屏浏览</source>
        <translation>Full Screen</translation>
    </message>
</context>
<context>
    <name>vetra::BoardOptionsPage</name>
    <message>
        <source>用鼠标浏览看板：点击打开，滚轮翻页，后退键离开</source>
        <translation>Browse boards with the mouse: click to open, wheel to page, Back to leave</translation>
    </message>
    <message>
        <source>滚轮每格翻一页</source>
        <translation>Each wheel step turns a page</translation>
    </message>
    <message>
        <source>滚轮每格移动一行</source>
        <translation>Each wheel step moves one line</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>按住 Shift 转动滚轮可卷动回看。</source>
        <translation>Hold Shift while turning the wheel to scroll back.</translation>
    </message>
    <message>
        <source>背景颜色:</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>高亮与隐藏</source>
        <translation>Highlighting and Hiding</translation>
    </message>
    <message>
        <source>含有下列文字的行以背景色标出（每行一个，如作者 ID、关键字）:</source>
        <translation>Mark lines holding these texts with the background colour (one a line, such as author IDs or keywords):</translation>
    </message>
    <message>
        <source>含有下列文字的推文以暗灰色显示（每行一个）:</source>
        <translation>Show pushes holding these texts in dark grey (one a line):</translation>
    </message>
    <message>
        <source>鼠标停在图片链接上时显示图片</source>
        <translation>Show the picture when the mouse rests on a picture link</translation>
    </message>
    <message>
        <source>显示预览时，会向图片所在的网站请求这张图片。</source>
        <translation>Showing a preview asks the picture&apos;s web site for it.</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Picture Preview</translation>
    </message>
</context>
<context>
    <name>vetra::ColorDialog</name>
    <message>
        <source>BBS画面颜色设置</source>
        <translation>BBS Screen Colours</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>vetra::ColourBar</name>
    <message>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>送出</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>vetra::ConnectDialog</name>
    <message>
        <source>连线</source>
        <translation>Connection</translation>
    </message>
</context>
<context>
    <name>vetra::ConnectionPage</name>
    <message>
        <source>主机地址 :</source>
        <translation>Host address:</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>连线名称：</source>
        <translation>Connection name:</translation>
    </message>
    <message>
        <source>站点内码：</source>
        <translation>Site encoding:</translation>
    </message>
</context>
<context>
    <name>vetra::EditorPart</name>
    <message>
        <source>ANSI彩色文件 (*.ans);;纯文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>ANSI colour files (*.ans);;Text files (*.txt);;All files (*.*)</translation>
    </message>
    <message>
        <source>ANSI彩色文件 (*.ans);;所有文件 (*.*)</source>
        <translation>ANSI colour files (*.ans);;All files (*.*)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>文件太大（超过 8 MB），无法作为ANSI彩色文件打开：</source>
        <translation>The file is too large (over 8 MB) to open as an ANSI colour file: </translation>
    </message>
    <message>
        <source>无法写入文件：</source>
        <translation>Cannot write the file: </translation>
    </message>
    <message>
        <source> 已修改，是否保存?</source>
        <translation> has changed. Save it?</translation>
    </message>
    <message>
        <source>ANSI彩色编辑</source>
        <translation>ANSI Editor</translation>
    </message>
</context>
<context>
    <name>vetra::FileReports</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法读取下列文件，本次运行使用默认值，且不会改写这些文件：
</source>
        <translation>These files cannot be read; this run uses the defaults and will not overwrite them:
</translation>
    </message>
    <message>
        <source>无法保存下列文件，原来的文件保持不变：
</source>
        <translation>These files cannot be saved; the old files are kept as they were:
</translation>
    </message>
</context>
<context>
    <name>vetra::FindCommand</name>
    <message>
        <source>未找到 %1</source>
        <translation>Not found: %1</translation>
    </message>
</context>
<context>
    <name>vetra::FindDialog</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找内容(&amp;N):</source>
        <translation>Fi&amp;nd what:</translation>
    </message>
    <message>
        <source>查找整个缓冲区(&amp;B)</source>
        <translation>Search the whole &amp;buffer</translation>
    </message>
    <message>
        <source>区分大小写(&amp;C)</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>向上(&amp;U)</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>向下(&amp;D)</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>查找下一个(&amp;F)</source>
        <translation>&amp;Find Next</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vetra::GeneralPage</name>
    <message>
        <source>界面语言</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>（下次启动时生效）</source>
        <translation>(takes effect at the next start)</translation>
    </message>
    <message>
        <source>（此桌面不支持全局热键，这个热键不会生效）</source>
        <translation>(this desktop has no global hot keys: this one will not work)</translation>
    </message>
    <message>
        <source>使用中标签文字颜色</source>
        <translation>Text colour of the active tab</translation>
    </message>
    <message>
        <source>网址纪录笔数</source>
        <translation>Addresses kept in the history</translation>
    </message>
    <message>
        <source>使用热键快速调用 Vetra 主窗口</source>
        <translation>Hot key to bring up the Vetra window</translation>
    </message>
    <message>
        <source>全屏时要显示的工具栏</source>
        <translation>Bars shown in full screen</translation>
    </message>
</context>
<context>
    <name>vetra::HotKeyDialog</name>
    <message>
        <source>自定义操作热键</source>
        <translation>Customize Hot Keys</translation>
    </message>
    <message>
        <source>应用这个热键</source>
        <translation>Apply This Hot Key</translation>
    </message>
    <message>
        <source>删除选定的热键</source>
        <translation>Remove the Selected Hot Key</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>本功能当前使用的热键：</source>
        <translation>Hot keys of this command:</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Hot key:</translation>
    </message>
    <message>
        <source>此热键当前指定给：</source>
        <translation>This hot key is assigned to:</translation>
    </message>
    <message>
        <source>菜单快捷字母：</source>
        <translation>Menu access letter:</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>vetra::HyperLinkPage</name>
    <message>
        <source>BBS画面检测到超链结显示下划线</source>
        <translation>Underline the links found on BBS screens</translation>
    </message>
    <message>
        <source>BBS 画面点选超链接后自动跳到新连线画面</source>
        <translation>Switch to the new tab after clicking a link on a BBS screen</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>新建 (&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>超链接</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>打开程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>自动检测下列超链结，并用指定程序打开 (空白未指定则使用默认程序)：</source>
        <translation>Detect these kinds of links and open them with the given program (empty: the default program):</translation>
    </message>
    <message>
        <source>超链接种类：</source>
        <translation>Link kind:</translation>
    </message>
    <message>
        <source>下划线颜色：</source>
        <translation>Underline colour:</translation>
    </message>
    <message>
        <source>打开程序：</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>可运行文件 (*)</source>
        <translation>Programs (*)</translation>
    </message>
</context>
<context>
    <name>vetra::ImagePreview</name>
    <message>
        <source>无法识别的图片</source>
        <translation>Unrecognised picture</translation>
    </message>
    <message>
        <source>图片太大，无法显示</source>
        <translation>The picture is too large to show</translation>
    </message>
    <message>
        <source>正在载入图片…</source>
        <translation>Loading the picture…</translation>
    </message>
    <message>
        <source>图片地址转向了不允许的网址</source>
        <translation>The picture&apos;s address redirects to an address that is not allowed</translation>
    </message>
    <message>
        <source>图片超过 10 MB，不予显示</source>
        <translation>The picture is over 10 MB and is not shown</translation>
    </message>
    <message>
        <source>无法载入图片：%1</source>
        <translation>Cannot load the picture: %1</translation>
    </message>
</context>
<context>
    <name>vetra::KeyMapEditorDialog</name>
    <message>
        <source>键盘按键</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>映射的设置数值</source>
        <translation>Mapped to</translation>
    </message>
    <message>
        <source>在此输入要定义的键盘按键  (直接按键)</source>
        <translation>Press the key to define here  (just press it)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>Delete it?</translation>
    </message>
</context>
<context>
    <name>vetra::MainFrame</name>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>自定义工具栏</source>
        <translation>Customize Toolbar</translation>
    </message>
    <message>
        <source>还有连线分页正在打开中，您确实要退出本程序？</source>
        <translation>Connection tabs are still open. Do you really want to exit?</translation>
    </message>
    <message>
        <source>
连线已断开 </source>
        <translation>
Disconnected </translation>
    </message>
    <message>
        <source>确定关闭?</source>
        <translation>Close it?</translation>
    </message>
    <message>
        <source>ANSI彩色编辑	编辑模式：</source>
        <translation>ANSI colour editor	Mode: </translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>	文件：</source>
        <translation>	File: </translation>
    </message>
    <message>
        <source>尚未保存</source>
        <translation>not saved yet</translation>
    </message>
    <message>
        <source>	连线已断开 %1&#x3000;&#x3000;</source>
        <translation>	Disconnected %1    </translation>
    </message>
    <message>
        <source>%1 秒后自动重新连线&#x3000;&#x3000;</source>
        <translation>Reconnecting in %1 s    </translation>
    </message>
    <message>
        <source>地址：%1</source>
        <translation>Address: %1</translation>
    </message>
    <message>
        <source>	连线时间：%1 小时 %2 分 %3 秒&#x3000;&#x3000;地址：%4</source>
        <translation>	Connected for %1 h %2 min %3 s    Address: %4</translation>
    </message>
    <message>
        <source>开新浏览器分页 (&amp;W)</source>
        <translation>New &amp;Web Tab</translation>
    </message>
    <message>
        <source>打开网页 (&amp;O)</source>
        <translation>&amp;Open Web Page</translation>
    </message>
    <message>
        <source>另存网页 (&amp;A)</source>
        <translation>Save Page &amp;As</translation>
    </message>
    <message>
        <source>网页打印设置 (&amp;P)</source>
        <translation>&amp;Page Setup</translation>
    </message>
    <message>
        <source>打印网页 (&amp;P)</source>
        <translation>&amp;Print Page</translation>
    </message>
    <message>
        <source>查看网页原始码 (&amp;V)</source>
        <translation>&amp;View Source</translation>
    </message>
    <message>
        <source>将当前网页添加挡广告设置 (&amp;A)</source>
        <translation>&amp;Add This Page to the Ad Filters</translation>
    </message>
    <message>
        <source>重新连接 (&amp;R)</source>
        <translation>&amp;Reconnect</translation>
    </message>
    <message>
        <source>断开这个连线 (&amp;D)</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>关闭这个分页 (&amp;C)</source>
        <translation>&amp;Close This Tab</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;内码：</source>
        <translation>    Encoding: </translation>
    </message>
    <message>
        <source>尚未存档</source>
        <translation>Not saved yet</translation>
    </message>
</context>
<context>
    <name>vetra::OptionsSheet</name>
    <message>
        <source>Vetra 所有选项设置</source>
        <translation>Vetra Options</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>站点选项</source>
        <translation>Site Options</translation>
    </message>
    <message>
        <source>其他BBS设置</source>
        <translation>More BBS Settings</translation>
    </message>
    <message>
        <source>超链接</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Web 设置</source>
        <translation>Web Settings</translation>
    </message>
</context>
<context>
    <name>vetra::OtherBbsPage</name>
    <message>
        <source>ANSI彩色编辑器设置</source>
        <translation>ANSI Colour Editor</translation>
    </message>
    <message>
        <source>来讯音效设置</source>
        <translation>Message Sound</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>WAV音频文件 (*.wav)</source>
        <translation>WAV sound files (*.wav)</translation>
    </message>
</context>
<context>
    <name>vetra::PageDialogBar</name>
    <message>
        <source>禁止此网页再显示对话框</source>
        <translation>Don&apos;t let this page show more dialogs</translation>
    </message>
    <message>
        <source>这个网页问你是否离开：</source>
        <translation>This page asks whether you want to leave:</translation>
    </message>
    <message>
        <source>%1 上的网页说：</source>
        <translation>The page at %1 says:</translation>
    </message>
    <message>
        <source>要离开这个网页吗？你所做的更改可能不会保存。</source>
        <translation>Leave this page? Changes you made may not be saved.</translation>
    </message>
    <message>
        <source>这个网页没有等你回答，已当作“取消”。</source>
        <translation>The page did not wait for an answer; it was taken as Cancel.</translation>
    </message>
    <message>
        <source>后面还有 %1 个对话框</source>
        <translation>%1 more after this one</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>留下</source>
        <translation>Stay</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vetra::QtSsh</name>
    <message>
        <source>主机 %1 的密钥与 %2 中记下的不同，连线已拒绝。
现在的密钥 %3 %4
这可能是有人冒充主机。若确知主机换了密钥，请先从该文件删去它的旧记录。</source>
        <translation>The key of host %1 differs from the one recorded in %2; the connection was refused.
The key now: %3 %4
Someone may be posing as the host. If you know the host changed its key, remove its old entry from that file first.</translation>
    </message>
    <message>
        <source>主机密钥未能写入 %1：%2</source>
        <translation>The host key could not be written to %1: %2</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation type="vanished">Password:</translation>
    </message>
    <message>
        <source>SSH 登录</source>
        <translation>SSH Log-in</translation>
    </message>
    <message>
        <source>主机 %1 要求输入：</source>
        <translation>The host %1 asks for:</translation>
    </message>
    <message>
        <source>%1 的密码：</source>
        <translation>Password of %1:</translation>
    </message>
</context>
<context>
    <name>vetra::QtTransportAsker</name>
    <message>
        <source>主机 %1 的密钥不在 %2 中。
%3 密钥指纹 %4
请与主机公布的指纹核对后再接受。</source>
        <translation>The key of host %1 is not in %2.
%3 key fingerprint %4
Check it against the fingerprint the host publishes before accepting it.</translation>
    </message>
    <message>
        <source>SSH 主机密钥</source>
        <translation>SSH Host Key</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>Connection</translation>
    </message>
</context>
<context>
    <name>vetra::ScriptCommands</name>
    <message>
        <source>运行脚本</source>
        <translation>Run Script</translation>
    </message>
    <message>
        <source>脚本 (*.js);;所有文件 (*)</source>
        <translation>Scripts (*.js);;All files (*)</translation>
    </message>
    <message>
        <source>脚本已停止</source>
        <translation>The script was stopped</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;脚本：</source>
        <translation>    Script: </translation>
    </message>
</context>
<context>
    <name>vetra::ScriptEngineRun</name>
    <message>
        <source>脚本运行超过 1 秒没有返回，已中断</source>
        <translation>The script ran for over a second without returning and was interrupted</translation>
    </message>
    <message>
        <source>%1 第 %2 行: %3</source>
        <translation>%1 line %2: %3</translation>
    </message>
    <message>
        <source>没有设置脚本输出文件夹</source>
        <translation>No script output folder is set</translation>
    </message>
    <message>
        <source>文件名须是脚本输出文件夹里的相对路径: </source>
        <translation>The file name must be a path inside the script output folder: </translation>
    </message>
    <message>
        <source>文件名不能离开脚本输出文件夹: </source>
        <translation>The file name may not leave the script output folder: </translation>
    </message>
    <message>
        <source>无法创建文件夹: </source>
        <translation>Cannot create the folder: </translation>
    </message>
    <message>
        <source>不能写入这个文件: </source>
        <translation>This file cannot be written: </translation>
    </message>
    <message>
        <source>无法写入文件: </source>
        <translation>Cannot write the file: </translation>
    </message>
</context>
<context>
    <name>vetra::ScriptSession</name>
    <message>
        <source>无法读取脚本文件: </source>
        <translation>Cannot read the script file: </translation>
    </message>
    <message>
        <source>脚本文件太大: </source>
        <translation>The script file is too large: </translation>
    </message>
    <message>
        <source>无法载入脚本引擎: </source>
        <translation>Cannot load the script engine: </translation>
    </message>
</context>
<context>
    <name>vetra::SiteCommands</name>
    <message>
        <source>导入 IE 收藏夹</source>
        <translation type="vanished">Import Internet Explorer Favorites</translation>
    </message>
    <message>
        <source>使用此功能将会导入 IE 收藏夹，替换原有
Vetra Plexa 的 Web 最爱，您确实要继续?
(本功能仅在选择不共用IE收藏夹时有用)</source>
        <translation type="vanished">This imports the Internet Explorer favorites in place of
the Vetra Plexa web favorites. Do you really want to go on?
(Useful only when the favorites are not shared with Internet Explorer)</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>导入完成</source>
        <translation>Import finished</translation>
    </message>
    <message>
        <source>导入完成，跳过了 %1 个不是网页或 BBS 地址的快捷方式</source>
        <translation>Import finished; %1 shortcuts that were neither web nor BBS addresses were skipped</translation>
    </message>
    <message>
        <source>导出完成!</source>
        <translation type="vanished">Export finished!</translation>
    </message>
    <message>
        <source>请选择Vetra 2003设置数值所在文件夹</source>
        <translation>Choose the folder that holds the Vetra 2003 settings</translation>
    </message>
    <message>
        <source>导入旧版设置</source>
        <translation>Import Older Settings</translation>
    </message>
    <message>
        <source>这个文件夹里没有可导入的旧版设置，现有设置没有改动</source>
        <translation>This folder holds no older settings to import; your settings are unchanged</translation>
    </message>
    <message>
        <source>无法备份现有设置，导入已取消，现有设置没有改动</source>
        <translation>Your settings could not be backed up, so the import was cancelled; your settings are unchanged</translation>
    </message>
    <message>
        <source>
原来的设置已备份到：%1</source>
        <translation>
The previous settings were backed up to: %1</translation>
    </message>
    <message>
        <source>
原来的 BBS 最爱已备份到：%1</source>
        <translation>
The previous BBS favorites were backed up to: %1</translation>
    </message>
    <message>
        <source>找不到本版本附带的站点列表。</source>
        <translation>The site list shipped with this version cannot be found.</translation>
    </message>
    <message>
        <source>无法读取站点列表，没有更新。</source>
        <translation>The site list cannot be read; nothing was updated.</translation>
    </message>
    <message>
        <source>无法保存站点列表，原来的文件保持不变。</source>
        <translation>The site list cannot be saved; the old file is kept.</translation>
    </message>
    <message>
        <source>已添加 %1 个新站点。</source>
        <translation>%1 new sites were added.</translation>
    </message>
    <message>
        <source>站点列表已是最新，没有要添加的站点。</source>
        <translation>The site list is up to date; there was nothing to add.</translation>
    </message>
    <message>
        <source>更新站点列表</source>
        <translation>Update site list</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>导入 .url 快捷方式文件夹</source>
        <translation>Import .url Shortcut Folder</translation>
    </message>
    <message>
        <source>将用 Favorites 文件夹里的 .url 快捷方式替换
Vetra 的 Web收藏夹，您确实要继续?
(本功能仅在 Web收藏夹不存为 .url 快捷方式时有用)</source>
        <translation>This replaces Vetra&apos;s web favorites
with the .url shortcuts in the Favorites folder. Continue?
(Useful only while web favorites are not kept as .url shortcuts.)</translation>
    </message>
    <message>
        <source>导出完成，在 %1 写入了 %2 个快捷方式。</source>
        <translation>Export finished: %2 shortcuts written in %1.</translation>
    </message>
    <message>
        <source>导入浏览器书签</source>
        <translation>Import Browser Bookmarks</translation>
    </message>
    <message>
        <source>书签文件 (*.html *.htm);;所有文件 (*)</source>
        <translation>Bookmark files (*.html *.htm);;All files (*)</translation>
    </message>
    <message>
        <source>导入完成，添加了 %1 个书签。</source>
        <translation>Import finished: %1 bookmarks added.</translation>
    </message>
    <message>
        <source>%1 个书签已在Web收藏夹中，没有重复添加。</source>
        <translation>%1 bookmarks were already in the web favorites and were not added again.</translation>
    </message>
    <message>
        <source>跳过了 %1 个不是网页或 BBS 地址的书签。</source>
        <translation>%1 bookmarks were skipped: not a web page or BBS address.</translation>
    </message>
    <message>
        <source>无法读取这个文件，没有导入。</source>
        <translation>The file cannot be read; nothing was imported.</translation>
    </message>
    <message>
        <source>这个文件超过 64 MB，不是书签文件，没有导入。</source>
        <translation>The file is larger than 64 MB, so it is no bookmark file; nothing was imported.</translation>
    </message>
    <message>
        <source>这不是浏览器导出的书签文件，没有导入。</source>
        <translation>This is not a bookmark file exported by a browser; nothing was imported.</translation>
    </message>
    <message>
        <source>书签文件的文件夹超过 32 层，没有导入。</source>
        <translation>The bookmark file nests folders more than 32 deep; nothing was imported.</translation>
    </message>
    <message>
        <source>书签文件里的书签超过十万个，没有导入。</source>
        <translation>The bookmark file holds more than 100,000 bookmarks; nothing was imported.</translation>
    </message>
    <message>
        <source>无法保存Web收藏夹，原来的收藏夹保持不变。</source>
        <translation>The web favorites cannot be saved; they are left as they were.</translation>
    </message>
    <message>
        <source>导出浏览器书签</source>
        <translation>Export Browser Bookmarks</translation>
    </message>
    <message>
        <source>无法写入 %1，没有导出。</source>
        <translation>Cannot write %1; nothing was exported.</translation>
    </message>
    <message>
        <source>导出完成，书签已写入 %1。</source>
        <translation>Export finished: bookmarks written to %1.</translation>
    </message>
</context>
<context>
    <name>vetra::SiteListDialog</name>
    <message>
        <source>站点列表</source>
        <translation>Site List</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>您是否确实要删除此项目?
(此动作无法复原!)</source>
        <translation>Do you really want to delete this item?
(This cannot be undone!)</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>Search Result</translation>
    </message>
    <message>
        <source>输入关键字： (&amp;N)</source>
        <translation>Keyword (&amp;N):</translation>
    </message>
    <message>
        <source>用鼠标直接拖放改变顺序，按住 Ctrl 拖放可以复制，右键菜单尚有功能。 要将某站点或文件夹移到其他文件夹内，只要拖放到目标文件夹上停留一秒，文件夹就会自动展开</source>
        <translation>Drag to reorder, Ctrl+drag to copy; right-click for more. Hold a dragged item over a folder for a second to open it.</translation>
    </message>
    <message>
        <source>未找到 </source>
        <translation>Not found: </translation>
    </message>
</context>
<context>
    <name>vetra::SiteOptionsPage</name>
    <message>
        <source>主机发送文件：</source>
        <translation>Files the host sends:</translation>
    </message>
    <message>
        <source>存到</source>
        <translation>save to</translation>
    </message>
    <message>
        <source>默认为 ~/Downloads</source>
        <translation>~/Downloads by default</translation>
    </message>
    <message>
        <source>下载文件夹</source>
        <translation>Download Folder</translation>
    </message>
    <message>
        <source>如果空闲</source>
        <translation>When idle for</translation>
    </message>
    <message>
        <source>如果在</source>
        <translation>When disconnected within</translation>
    </message>
    <message>
        <source>粘贴文字太长超过</source>
        <translation>Wrap pasted text longer than</translation>
    </message>
    <message>
        <source>BBS画面右方显示卷轴</source>
        <translation>Scroll bar on the right of BBS screens</translation>
    </message>
    <message>
        <source>文字超出画面自动换行 (UNIX主机需要)</source>
        <translation>Wrap text at the screen&apos;s edge (UNIX hosts need this)</translation>
    </message>
    <message>
        <source>本地端回应 (MUD需要)</source>
        <translation>Local echo (MUDs need this)</translation>
    </message>
    <message>
        <source>鼠标选定</source>
        <translation>Mouse selection</translation>
    </message>
    <message>
        <source>箭头键</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>Backspace 键</source>
        <translation>Backspace key</translation>
    </message>
    <message>
        <source>Delete键</source>
        <translation>Delete key</translation>
    </message>
    <message>
        <source>BBS相关功能</source>
        <translation>BBS</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>秒后送出下列字符串</source>
        <translation>seconds, send this string</translation>
    </message>
    <message>
        <source>秒内被断线自动重连，重连间隔</source>
        <translation>seconds of connecting, reconnect every</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>个字符就自动换行 (一个汉字两字符)</source>
        <translation>characters (a Chinese character counts two)</translation>
    </message>
    <message>
        <source>粘贴彩色文字把 ESC 转换成：</source>
        <translation>When pasting colour text, replace ESC with:</translation>
    </message>
    <message>
        <source>大多数站点用 ^U或^C^H^H</source>
        <translation>most sites take ^U or ^C^H^H</translation>
    </message>
    <message>
        <source>屏幕缓冲区保存文字行数</source>
        <translation>Lines kept in the screen buffer</translation>
    </message>
    <message>
        <source>终端机设置</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>终端机型态：</source>
        <translation>Terminal type:</translation>
    </message>
    <message>
        <source>键盘按键映射：</source>
        <translation>Key map:</translation>
    </message>
    <message>
        <source>中文内码自动转换</source>
        <translation>Chinese Encoding Conversion</translation>
    </message>
    <message>
        <source>显示文字转码</source>
        <translation>Convert shown text</translation>
    </message>
    <message>
        <source>输入文字转码</source>
        <translation>Convert typed text</translation>
    </message>
    <message>
        <source>自动检测中文双字节</source>
        <translation>Detect Chinese double-byte characters</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>确实要删除?</source>
        <translation>Really delete?</translation>
    </message>
    <message>
        <source>无法删除，可能此键盘映射正在使用中</source>
        <translation>Cannot delete it: the key map may be in use</translation>
    </message>
    <message>
        <source>连线后运行的脚本 (*.js)</source>
        <translation>Script to run after connecting (*.js)</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>默认为 ~/Documents/Vetra</source>
        <translation>Default: ~/Documents/Vetra</translation>
    </message>
    <message>
        <source>登录脚本：</source>
        <translation>Login script:</translation>
    </message>
    <message>
        <source>脚本输出文件夹：</source>
        <translation>Script output folder:</translation>
    </message>
    <message>
        <source>站点内码</source>
        <translation>Site encoding</translation>
    </message>
    <message>
        <source>登录脚本</source>
        <translation>Login Script</translation>
    </message>
    <message>
        <source>脚本 (*.js);;所有文件 (*)</source>
        <translation>Scripts (*.js);;All files (*)</translation>
    </message>
    <message>
        <source>脚本输出文件夹</source>
        <translation>Script Output Folder</translation>
    </message>
    <message>
        <source>断线后自动重连，最多重试</source>
        <translation>Reconnect after any drop, at most</translation>
    </message>
    <message>
        <source>次 (间隔逐渐加长到一分钟)</source>
        <translation>times (waits growing to a minute)</translation>
    </message>
    <message>
        <source>重新检测</source>
        <translation>Detect Again</translation>
    </message>
    <message>
        <source>方向键和退格键在汉字上：
文章编辑器里%1；
其他画面%2。</source>
        <translation>Arrow keys and Backspace over a Chinese character:
in the article editor: %1;
elsewhere: %2.</translation>
    </message>
</context>
<context>
    <name>vetra::SiteSettingsSheet</name>
    <message>
        <source>站点选项</source>
        <translation>Site Options</translation>
    </message>
    <message>
        <source>BBS自动回讯</source>
        <translation>BBS Auto Reply</translation>
    </message>
    <message>
        <source>看板浏览</source>
        <translation>Board Browsing</translation>
    </message>
</context>
<context>
    <name>vetra::StringsDialog</name>
    <message>
        <source>文字内容包含控制字符，用^M表示Enter，^[表示ESC</source>
        <translation>The text holds control characters: ^M for Enter, ^[ for ESC</translation>
    </message>
    <message>
        <source>文字内容包含ANSI颜色码，需做ESC转换成其他字符</source>
        <translation>The text holds ANSI colour codes: replace ESC as the site asks</translation>
    </message>
    <message>
        <source>按下Enter可送出选定的文字，按下ESC取消 ( 用箭头键上下选字，左右换页 )</source>
        <translation>Enter sends the selected text, Esc cancels (arrow keys: up and down choose, left and right change pages)</translation>
    </message>
    <message>
        <source>常用文字</source>
        <translation>Frequently Used Strings</translation>
    </message>
    <message>
        <source>热键</source>
        <translation>Hot Key</translation>
    </message>
    <message>
        <source>设置对BBS站点送出的常用字符串，可使用控制字符 (关于控制字符请参阅说明文件，ESC键用^[表示)</source>
        <translation>Strings you often send to BBS sites; control characters may be used (see the help; ESC is written ^[)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>所有此页下的字符串会一并删除，是否继续?</source>
        <translation>Every string on this page will be deleted too. Go on?</translation>
    </message>
    <message>
        <source>尚未输入数据!</source>
        <translation>Nothing entered yet!</translation>
    </message>
    <message>
        <source>确定删除?</source>
        <translation>Delete it?</translation>
    </message>
</context>
<context>
    <name>vetra::SymbolPalette</name>
    <message>
        <source>标点符号输入程序</source>
        <translation>Punctuation and symbols</translation>
    </message>
    <message>
        <source>标点</source>
        <translation>Punctuation</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>Box drawing</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>希腊字母</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>日文假名</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>注音符号</source>
        <translation>Zhuyin</translation>
    </message>
    <message>
        <source>特殊符号</source>
        <translation>Special symbols</translation>
    </message>
</context>
<context>
    <name>vetra::ToolbarDialog</name>
    <message>
        <source>自定义工具栏</source>
        <translation>Customize Toolbar</translation>
    </message>
    <message>
        <source>可用工具栏按钮：</source>
        <translation>Available buttons:</translation>
    </message>
    <message>
        <source>当前工具栏按钮：</source>
        <translation>Current buttons:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>分隔符</source>
        <translation>Separator</translation>
    </message>
</context>
<context>
    <name>vetra::TransferDialogs</name>
    <message>
        <source>选择要发送的文件</source>
        <translation>Choose the Files to Send</translation>
    </message>
    <message>
        <source>接收文件</source>
        <translation>Receiving a File</translation>
    </message>
    <message>
        <source>站点“%1”要发送文件给你。
文件由主机命名，可能来自任何人的文章；只接收你信任的文件。</source>
        <translation>The site &quot;%1&quot; wants to send you a file.
The host names the file and it may come from anyone&apos;s post: accept only files you trust.</translation>
    </message>
</context>
<context>
    <name>vetra::ViewBridge</name>
    <message>
        <source>无法打开 %1：没有可以打开它的程序</source>
        <translation>Cannot open %1: no program opens it</translation>
    </message>
</context>
<context>
    <name>vetra::WebCommands</name>
    <message>
        <source>Internet 选项</source>
        <translation type="vanished">Internet Options</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>清除网页数据</source>
        <translation>Clear Web Browsing Data</translation>
    </message>
</context>
<context>
    <name>vetra::WebPage</name>
    <message>
        <source>这个网页的显示进程已结束 (%1)。
按“网页重读”重新载入。</source>
        <translation>The process showing this page has ended (%1).
Press &quot;Reload&quot; to load it again.</translation>
    </message>
</context>
<context>
    <name>vetra::WebSocketRelay</name>
    <message>
        <source>证书无效，连线已拒绝：%1</source>
        <translation>Invalid certificate; the connection was refused: %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
</TS>
