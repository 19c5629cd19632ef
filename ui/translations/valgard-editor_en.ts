<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
</context>
</TS>
