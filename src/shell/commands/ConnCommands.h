#pragma once
// The commands that act on the current connection: disconnect, reconnect, the message-tab switch,
// and starting the punctuation input program.
namespace vetra {

class Commands;
class MainFrame;

void AddConnectionCommands(Commands &commands, MainFrame &frame);

} // namespace vetra
