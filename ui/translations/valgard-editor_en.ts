<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EditorStart</name>
    <message>
        <source>カタログを読み込めません。組み込みのカタログを使います
%1
%2</source>
        <translation>Cannot read the catalogue; using the built-in catalogue
%1
%2</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>種別</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>クラス</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>フラグ</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>装備</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>前のスロットのチェックサム (2/2)</source>
        <translation>Previous slot&apos;s checksum (2/2)</translation>
    </message>
    <message>
        <source>スロットマーカー</source>
        <translation>Slot marker</translation>
    </message>
    <message>
        <source>キャラクタ %1 %2</source>
        <translation>Character %1 %2</translation>
    </message>
    <message>
        <source>ユニット %1 位置 %2</source>
        <translation>Unit %1 position %2</translation>
    </message>
    <message>
        <source>ユニット %1 メンバー %2</source>
        <translation>Unit %1 member %2</translation>
    </message>
    <message>
        <source>ストック %1</source>
        <translation>Stock %1</translation>
    </message>
    <message>
        <source>タロット %1</source>
        <translation>Tarot %1</translation>
    </message>
    <message>
        <source>アイテム %1 種類</source>
        <translation>Item %1 id</translation>
    </message>
    <message>
        <source>アイテム %1 個数</source>
        <translation>Item %1 count</translation>
    </message>
    <message>
        <source>オピニオンリーダー 名前</source>
        <translation>Opinion leader name</translation>
    </message>
    <message>
        <source>オピニオンリーダー 性別</source>
        <translation>Opinion leader sex</translation>
    </message>
    <message>
        <source>カオスフレーム</source>
        <translation>Chaos frame</translation>
    </message>
    <message>
        <source>シナリオ領域</source>
        <translation>Scenario block</translation>
    </message>
    <message>
        <source>クリアステージ</source>
        <translation>Cleared stages</translation>
    </message>
    <message>
        <source>経過日数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>チェックサム</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>能力値</source>
        <translation>Stats</translation>
    </message>
    <message>
        <source>ユニット</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>リーダー</source>
        <translation>Leader</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ストック</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>タロットカード</source>
        <translation>Tarot cards</translation>
    </message>
    <message>
        <source>アイテム</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>アイテムの個数</source>
        <translation>Item count</translation>
    </message>
    <message>
        <source>オピニオンリーダーの名前</source>
        <translation>Opinion leader&apos;s name</translation>
    </message>
    <message>
        <source>オピニオンリーダーの性別</source>
        <translation>Opinion leader&apos;s sex</translation>
    </message>
    <message>
        <source>総資産</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>強くてニューゲーム</source>
        <translation>New game+</translation>
    </message>
    <message>
        <source>全て戻す</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>%1 の変更</source>
        <translation>change of %1</translation>
    </message>
    <message>
        <source>%1の変更</source>
        <translation>change of %1</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>バックアップから復元</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <source>スロットの貼り付け</source>
        <translation>slot paste</translation>
    </message>
    <message>
        <source>スロットの消去</source>
        <translation>slot clear</translation>
    </message>
    <message>
        <source>キャラクタの貼り付け</source>
        <translation>character paste</translation>
    </message>
    <message>
        <source>比較した値の取り込み</source>
        <translation>values taken from a compared file</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>ファイルが存在しません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>前回開いたファイルが存在しません</source>
        <translation>The file opened last time does not exist</translation>
    </message>
    <message>
        <source>セーブデータがありません</source>
        <translation>The file holds no save data</translation>
    </message>
    <message>
        <source>現在ファイルを開いていません</source>
        <translation>No file is open</translation>
    </message>
    <message>
        <source>そのファイルは開けません</source>
        <translation>That file cannot be opened</translation>
    </message>
    <message>
        <source>ファイルが小さすぎます（8192バイト未満）。セーブデータではありません</source>
        <translation>The file is too small (under 8192 bytes); it is not save data</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（1MiB超）。セーブデータではありません</source>
        <translation>The file is too large (over 1 MiB); it is not save data</translation>
    </message>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>ファイルを保存できませんでした。元のファイルは変更されていません</source>
        <translation>The file could not be saved; the original file is unchanged</translation>
    </message>
    <message>
        <source>バックアップファイルを作成できないため、保存を中止しました</source>
        <translation>The backup file could not be made, so the save was stopped</translation>
    </message>
    <message>
        <source>ファイルが他のプログラムによって変更されています。上書きしますか？</source>
        <translation>Another program has changed the file. Overwrite it?</translation>
    </message>
    <message>
        <source>選択されていません</source>
        <translation>Nothing is selected</translation>
    </message>
    <message>
        <source>それ以上キャラクタを追加できません</source>
        <translation>The unit cannot take more characters</translation>
    </message>
    <message>
        <source>そこにはキャラクタがいません</source>
        <translation>There is no character there</translation>
    </message>
    <message>
        <source>これ以上追加できません</source>
        <translation>The stock is full</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>ファイルが他のプログラムによって削除されています。保存して作り直しますか？</source>
        <translation>Another program has deleted the file. Save it anew?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>使用中のスロットがなくなるため、この操作はできません。セーブデータのないファイルはこのツールで開けなくなります</source>
        <translation>This would leave no slot in use, so it is not done: this editor cannot open a file without save data.</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>変更を保存しますか？</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存しない</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SaveTargetText</name>
    <message>
        <source>保存できません。保存先のシンボリックリンクが循環しています
%1</source>
        <translation>Cannot save: the save&apos;s name is a symbolic link that leads in a loop
%1</translation>
    </message>
    <message>
        <source>保存できません。保存先のシンボリックリンクが指すファイルは削除されています
%1</source>
        <translation>Cannot save: the file the save&apos;s symbolic link leads to has been deleted
%1</translation>
    </message>
    <message>
        <source>保存できません。保存先の名前がフォルダになっています
%1</source>
        <translation>Cannot save: the save&apos;s name is now a folder
%1</translation>
    </message>
    <message>
        <source>保存できません。保存先の名前が名前付きパイプになっています
%1</source>
        <translation>Cannot save: the save&apos;s name is now a named pipe
%1</translation>
    </message>
    <message>
        <source>保存できません。保存先の名前がデバイスを指しています
%1</source>
        <translation>Cannot save: the save&apos;s name now leads to a device
%1</translation>
    </message>
    <message>
        <source>保存できません。保存先の名前が通常のファイルではなくなっています
%1</source>
        <translation>Cannot save: the save&apos;s name is no longer a plain file
%1</translation>
    </message>
</context>
<context>
    <name>valgard::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>セーブデータ改造ツール</source>
        <translation>Save Editor</translation>
    </message>
</context>
<context>
    <name>valgard::ByteView</name>
    <message>
        <source>バイナリ表示</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>保存で変わる項目</source>
        <translation>What a save changes</translation>
    </message>
    <message>
        <source>ファイルを開いていません</source>
        <translation>No file is open</translation>
    </message>
    <message>
        <source>セーブデータ%1  ファイル 0x%2..0x%3  保存で変わる項目: %4</source>
        <translation>Slot %1  file 0x%2..0x%3  changed by a save: %4</translation>
    </message>
    <message>
        <source>ファイル 0x%1  r %2 (0x%3)  </source>
        <translation>file 0x%1  r %2 (0x%3)  </translation>
    </message>
    <message>
        <source>  (変更あり)</source>
        <translation>  (changed)</translation>
    </message>
    <message>
        <source>スロット%1のチェックサムが一致しません</source>
        <translation>The checksum of slot %1 does not match</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>移動…</source>
        <translation>Go to…</translation>
    </message>
    <message>
        <source>検索…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>ファイルの位置 (0x1A0、1A0h、416) か、
r に続けてスロット内の位置 (r 0x1A0):</source>
        <translation>A file offset (0x1A0, 1A0h, 416), or
r and an offset in the slot (r 0x1A0):</translation>
    </message>
    <message>
        <source>「%1」は位置として読めません。0x1A0、1A0h、416、r 0x1A0 のように書いてください。</source>
        <translation>“%1” is not an offset. Write it as 0x1A0, 1A0h, 416 or r 0x1A0.</translation>
    </message>
    <message>
        <source>スロット内の位置は r 0..%1 (0x%2) です。</source>
        <translation>Offsets in the slot are r 0..%1 (0x%2).</translation>
    </message>
    <message>
        <source>ファイルの位置は 0..%1 (0x%2) です。</source>
        <translation>File offsets are 0..%1 (0x%2).</translation>
    </message>
    <message>
        <source>ファイルの位置 0x%1 は表示中のセーブデータ%2 (0x%3..0x%4) の外にあります。</source>
        <translation>File offset 0x%1 lies outside the slot shown, slot %2 (0x%3..0x%4).</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>探すバイト列 (16進数、例: 3F 00 1A):</source>
        <translation>Bytes to find (hex, e.g. 3F 00 1A):</translation>
    </message>
    <message>
        <source>「%1」はバイト列として読めません。3F 00 1A のように16進数で書いてください。</source>
        <translation>“%1” is not a byte sequence. Write it in hex, as 3F 00 1A.</translation>
    </message>
    <message>
        <source>「%1」はセーブデータ%2に見つかりません。</source>
        <translation>“%1” is not in slot %2.</translation>
    </message>
    <message>
        <source>  (最後まで検索したので先頭から続けました)</source>
        <translation>  (passed the end, continued from the top)</translation>
    </message>
</context>
<context>
    <name>valgard::CampaignPage</name>
    <message>
        <source>総資産</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>経過日数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>カオスフレーム</source>
        <translation>Chaos frame</translation>
    </message>
    <message>
        <source>アイテム</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>個</source>
        <translation>pieces</translation>
    </message>
    <message>
        <source>全て</source>
        <translation>All</translation>
    </message>
    <message>
        <source>オピニオンリーダー</source>
        <translation>Opinion leader</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>性別</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>クリアステージ</source>
        <translation>Cleared stages</translation>
    </message>
    <message>
        <source>強くてニューゲーム</source>
        <translation>New game+</translation>
    </message>
    <message>
        <source>タロットカード</source>
        <translation>Tarot cards</translation>
    </message>
    <message>
        <source>クリアしているステージを変更</source>
        <translation>Change the cleared stages</translation>
    </message>
    <message>
        <source>オピニオンリーダーの名前を変更</source>
        <translation>Change the opinion leader&apos;s name</translation>
    </message>
    <message>
        <source>所持しているアイテムの個数を下の値に変更</source>
        <translation>Set the count of every item held to the value below</translation>
    </message>
    <message>
        <source>ダブルクリックでタロットカード変更</source>
        <translation>Double-click to change the tarot card</translation>
    </message>
    <message>
        <source>ダブルクリックでアイテム変更</source>
        <translation>Double-click to change the item</translation>
    </message>
    <message>
        <source>全都市未解放・ラドミルの城以外の全ステージを未クリア</source>
        <translation>No city freed; every stage but Radmil Castle not cleared</translation>
    </message>
    <message>
        <source>シナリオ進行状況を初期状態にしました</source>
        <translation>The scenario progress has been reset</translation>
    </message>
</context>
<context>
    <name>valgard::CatalogueText</name>
    <message>
        <source>（空白）</source>
        <translation>(empty)</translation>
    </message>
</context>
<context>
    <name>valgard::CharacterPage</name>
    <message>
        <source>存在</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>固定キャラクタ</source>
        <translation>Fixed character</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>サイズS</source>
        <translation>Size S</translation>
    </message>
    <message>
        <source>サイズL</source>
        <translation>Size L</translation>
    </message>
    <message>
        <source>クラス</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>装備</source>
        <translation>Equip</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>最強</source>
        <translation>Strongest</translation>
    </message>
    <message>
        <source>キャラクタの名前を変更</source>
        <translation>Change the character&apos;s name</translation>
    </message>
    <message>
        <source>固定キャラクタの設定</source>
        <translation>Set the fixed character</translation>
    </message>
    <message>
        <source>クラスを変更</source>
        <translation>Change the class</translation>
    </message>
    <message>
        <source>装備アイテムを変更</source>
        <translation>Change the equipped item</translation>
    </message>
    <message>
        <source>Lv,HP,Str,Agi,Int,Cha,Ali,Luk,Cost,Expを最大にする&lt;-&gt;戻す</source>
        <translation>Set Lv, HP, the stats, Cost and Exp to the maximum &lt;-&gt; back</translation>
    </message>
</context>
<context>
    <name>valgard::CompareView</name>
    <message>
        <source>他のファイルと比較</source>
        <translation>Compare with Another File</translation>
    </message>
    <message>
        <source>全てのスロットを比較</source>
        <translation>Compare all slots</translation>
    </message>
    <message>
        <source>違い</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>スロット</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>編集中の値</source>
        <translation>Value being edited</translation>
    </message>
    <message>
        <source>比較するファイルの値</source>
        <translation>Value in the compared file</translation>
    </message>
    <message>
        <source>この値を使う</source>
        <translation>Use These Values</translation>
    </message>
    <message>
        <source>選んだ項目を比較するファイルの値にします（元に戻せます）</source>
        <translation>Sets the selected fields to the compared file&apos;s values (can be undone)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>このファイルとは比較できません</source>
        <translation>This file cannot be compared</translation>
    </message>
    <message>
        <source>他のファイルと比較 - %1</source>
        <translation>Compare with Another File - %1</translation>
    </message>
    <message>
        <source>ファイルを開いていません</source>
        <translation>No file is open</translation>
    </message>
    <message>
        <source>編集中: %1（保存した場合の内容）
比較するファイル: %2</source>
        <translation>Being edited: %1 (as a save would write it)
Compared file: %2</translation>
    </message>
    <message>
        <source>比較するファイルにはセーブデータがありません。</source>
        <translation>The compared file holds no save data.</translation>
    </message>
    <message>
        <source>ファイルの大きさが違います（%1 バイトと %2 バイト）。スロットだけを比較します。</source>
        <translation>The files differ in size (%1 bytes and %2 bytes). Only the slots are compared.</translation>
    </message>
    <message>
        <source>比較するファイルのスロット%1のチェックサムが一致しません。</source>
        <translation>The checksum of slot %1 in the compared file is wrong.</translation>
    </message>
    <message>
        <source>違いはありません</source>
        <translation>No differences</translation>
    </message>
    <message numerus="yes">
        <source>違い %n 項目</source>
        <translation>
            <numerusform>%n field differs</numerusform>
            <numerusform>%n fields differ</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>valgard::EditMenu</name>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>元に戻す: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>やり直し: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
</context>
<context>
    <name>valgard::FileWatch</name>
    <message>
        <source>スロット%1 %2: %3</source>
        <translation>Slot %1 %2: %3</translation>
    </message>
    <message>
        <source>スロット外 %1..%2</source>
        <translation>Outside the slots %1..%2</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>無視</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>保存されていない変更を破棄して再読み込みしますか？</source>
        <translation>Discard the unsaved changes and reload the file?</translation>
    </message>
    <message>
        <source>ファイルが他のプログラムによって削除されました。保存するまで何も書き込みません</source>
        <translation>The file was deleted by another program. Nothing is written until you save.</translation>
    </message>
    <message>
        <source>ファイルが他のプログラムによって変更されました</source>
        <translation>The file was changed by another program</translation>
    </message>
    <message>
        <source>ファイルの長さが変わったため、再読み込みすると保存されていない変更は元に戻せなくなります。再読み込みしますか？</source>
        <translation>The file changed its length: after a reload, your unsaved changes cannot be undone any more. Reload?</translation>
    </message>
    <message>
        <source>ファイルが他のプログラムによって書き換えられ、セーブデータとして読めなくなりました。保存するまで何も書き込みません</source>
        <translation>The file was rewritten by another program and no longer reads as a save. Nothing is written until you save.</translation>
    </message>
    <message numerus="yes">
        <source>ファイルが更新されたため再読み込みしました（変更 %n 項目）</source>
        <translation>
            <numerusform>Reloaded after a change on disk (%n field)</numerusform>
            <numerusform>Reloaded after a change on disk (%n fields)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>再読み込みしました（変更 %n 項目）</source>
        <translation>
            <numerusform>Reloaded (%n field changed)</numerusform>
            <numerusform>Reloaded (%n fields changed)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>valgard::HistoryView</name>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>（開いた状態）</source>
        <translation>(as opened)</translation>
    </message>
    <message>
        <source>（保存済み）</source>
        <translation> (saved)</translation>
    </message>
    <message>
        <source>（入力中）</source>
        <translation> (typed, not committed)</translation>
    </message>
    <message>
        <source>（これより前の手順は記録していません）</source>
        <translation>(Earlier steps are not kept)</translation>
    </message>
</context>
<context>
    <name>valgard::MainWindow</name>
    <message>
        <source>セーブデータ1</source>
        <translation>Slot 1</translation>
    </message>
    <message>
        <source>セーブデータ2</source>
        <translation>Slot 2</translation>
    </message>
    <message>
        <source>セーブデータ3</source>
        <translation>Slot 3</translation>
    </message>
    <message>
        <source>（チェックサム不一致）</source>
        <translation> (checksum wrong)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>バイナリ表示</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>srmファイルを自動読込</source>
        <translation>Open the last .srm file at start</translation>
    </message>
    <message>
        <source>バックアップファイルを作成</source>
        <translation>Make a backup file</translation>
    </message>
    <message>
        <source>ダブルクリックで決定</source>
        <translation>Double-click to choose</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>言語は次回の起動時に切り替わります</source>
        <translation>The language changes at the next start</translation>
    </message>
    <message>
        <source>キャラクタ</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>ユニット</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>全て戻す</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>現在表示されているページの内容を元に戻す</source>
        <translation>Revert the page shown to the file&apos;s state</translation>
    </message>
    <message>
        <source>ダブルクリックでユニットに登録</source>
        <translation>Double-click to add to the unit</translation>
    </message>
    <message>
        <source>Valgard セーブデータ改造ツール</source>
        <translation>Valgard Save Editor</translation>
    </message>
    <message>
        <source>%1[*] (スロット%2) - </source>
        <translation>%1[*] (slot %2) - </translation>
    </message>
    <message>
        <source>スロット%1のチェックサム不一致</source>
        <translation>Slot %1: checksum wrong</translation>
    </message>
    <message>
        <source>スロット%1のチェックサムが一致しません</source>
        <translation>The checksum of slot %1 does not match</translation>
    </message>
    <message>
        <source>スロット%1のチェックサムが一致しません。正しい値で保存しますか？</source>
        <translation>The checksum of slot %1 does not match. Save with the right value?</translation>
    </message>
    <message>
        <source>保存しました: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>（バックアップ: </source>
        <translation> (backup: </translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>バックアップから復元…</source>
        <translation>Restore from Backup…</translation>
    </message>
    <message>
        <source>ファイルが見つからないため、最近使ったファイルから外しました</source>
        <translation>The file no longer exists and was removed from the recent files</translation>
    </message>
    <message>
        <source>バックアップを取り込みました: %1（保存するまで書き込みません）</source>
        <translation>Backup taken: %1 (written when you save)</translation>
    </message>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>データ選択(&amp;D)</source>
        <translation>&amp;Slot</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>他のファイルと比較…</source>
        <translation>Compare with Another File…</translation>
    </message>
</context>
<context>
    <name>valgard::NameKeyboardDialog</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>1文字戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>valgard::NumberField</name>
    <message>
        <source>16進</source>
        <translation>hex</translation>
    </message>
    <message>
        <source>16進数</source>
        <translation>hexadecimal</translation>
    </message>
</context>
<context>
    <name>valgard::PickerDialog</name>
    <message>
        <source>男性名</source>
        <translation>Male names</translation>
    </message>
    <message>
        <source>女性名</source>
        <translation>Female names</translation>
    </message>
    <message>
        <source>魔物名</source>
        <translation>Monster names</translation>
    </message>
    <message>
        <source>固定キャラクタ名</source>
        <translation>Fixed characters</translation>
    </message>
    <message>
        <source>ランダム</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>固定キャラクタ</source>
        <translation>Fixed characters</translation>
    </message>
    <message>
        <source>クラス</source>
        <translation>Classes</translation>
    </message>
    <message>
        <source>アイテム</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>タロットカード</source>
        <translation>Tarot cards</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>valgard::RestoreBackupDialog</name>
    <message>
        <source>バックアップから復元</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <source>取り込んだバックアップは、保存するまでファイルに書き込まれません。</source>
        <translation>A backup you take is not written to the file until you save.</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>違う項目</source>
        <translation>Differing fields</translation>
    </message>
    <message>
        <source>セーブデータではありません</source>
        <translation>Not a save file</translation>
    </message>
    <message>
        <source>バックアップがありません</source>
        <translation>No backups</translation>
    </message>
    <message>
        <source>取り込む</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>比較</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>選んだバックアップとの違いを比較ウィンドウに表示します</source>
        <translation>Shows the differences from the selected backup in the compare window</translation>
    </message>
    <message numerus="yes">
        <source>%n 項目</source>
        <translation>
            <numerusform>%n field</numerusform>
            <numerusform>%n fields</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>valgard::RosterFilter</name>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>valgard::StagesDialog</name>
    <message>
        <source>クリアステージ</source>
        <translation>Cleared stages</translation>
    </message>
    <message>
        <source>全て</source>
        <translation>All</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>valgard::TransferActions</name>
    <message>
        <source>スロットをコピー</source>
        <translation>Copy Slot</translation>
    </message>
    <message>
        <source>スロットに貼り付け</source>
        <translation>Paste into Slot</translation>
    </message>
    <message>
        <source>空きスロット%1に貼り付け</source>
        <translation>Paste into Empty Slot %1</translation>
    </message>
    <message>
        <source>スロットを消去</source>
        <translation>Clear Slot</translation>
    </message>
    <message>
        <source>キャラクタをコピー</source>
        <translation>Copy Character</translation>
    </message>
    <message>
        <source>キャラクタを貼り付け</source>
        <translation>Paste Character</translation>
    </message>
    <message>
        <source>キャラクタを書き出す…</source>
        <translation>Export Character…</translation>
    </message>
    <message>
        <source>キャラクタを読み込む…</source>
        <translation>Import Character…</translation>
    </message>
    <message>
        <source>スロット%1のデータを上書きしますか？</source>
        <translation>Overwrite the data of slot %1?</translation>
    </message>
    <message>
        <source>クリップボードの内容はスロットのデータとして使えません</source>
        <translation>The clipboard does not hold a slot that can be used.</translation>
    </message>
    <message>
        <source>スロット%1のデータを消去しますか？</source>
        <translation>Clear the data of slot %1?</translation>
    </message>
    <message>
        <source>クリップボードの内容はキャラクタのデータとして使えません</source>
        <translation>The clipboard does not hold a character that can be used.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>ファイルを読めません</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>このファイルはキャラクタのデータとして使えません</source>
        <translation>This file does not hold a character that can be used.</translation>
    </message>
</context>
<context>
    <name>valgard::UnitPage</name>
    <message>
        <source>ユニット番号</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>チェック</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>リーダー</source>
        <translation>Leader</translation>
    </message>
    <message>
        <source>入れ替え</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>フォーメーション</source>
        <translation>Formation</translation>
    </message>
    <message>
        <source>前列</source>
        <translation>Front row</translation>
    </message>
    <message>
        <source>ストック</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>ストックへ</source>
        <translation>To stock</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>フォーメーションの位置を入れ替える</source>
        <translation>Swap two places of the formation</translation>
    </message>
    <message>
        <source>選択しているキャラクタをユニットからはずす</source>
        <translation>Remove the selected character from the unit</translation>
    </message>
    <message>
        <source>選択しているキャラクタをリーダーにする&lt;-&gt;戻す</source>
        <translation>Make the selected character the leader &lt;-&gt; back</translation>
    </message>
    <message>
        <source>選択しているキャラクタをキャラクタストックに登録</source>
        <translation>Add the selected character to the stock</translation>
    </message>
    <message>
        <source>選択しているキャラクタをキャラクタストックからはずす</source>
        <translation>Remove the selected character from the stock</translation>
    </message>
    <message>
        <source>キャラクタが登録されているか、複数登録されていないかを確認</source>
        <translation>Check that every character is registered, and only once</translation>
    </message>
    <message>
        <source>登録されていないキャラクタを全てストックへ登録</source>
        <translation>Put every character not registered into the stock</translation>
    </message>
    <message>
        <source>ユニット番号%1にはリーダーがいません</source>
        <translation>Unit %1 has no leader</translation>
    </message>
    <message>
        <source>ユニット番号%1にはリーダーが%2人います</source>
        <translation>Unit %1 has %2 leaders</translation>
    </message>
    <message>
        <source>%1がユニットにもストックにも登録されていません！</source>
        <translation>%1 is in no unit and not in the stock!</translation>
    </message>
    <message>
        <source>%1がストックに%2人分います</source>
        <translation>%1 is in the stock %2 times</translation>
    </message>
    <message>
        <source>%1がユニットとストックにいます</source>
        <translation>%1 is in a unit and in the stock</translation>
    </message>
    <message>
        <source>%1がユニットに%2人分います</source>
        <translation>%1 is in units %2 times</translation>
    </message>
    <message>
        <source>前列 %1</source>
        <translation>Front row %1</translation>
    </message>
    <message>
        <source>後列 %1</source>
        <translation>Back row %1</translation>
    </message>
    <message>
        <source>問題は見つかりませんでした</source>
        <translation>No problems found</translation>
    </message>
</context>
</TS>
