#pragma once

// The 126 script commands in registration order. Each family of commands is one file that
// returns the rows it fills (name and procedure); the table takes each family's procedures by
// name into their places. Only rows with a procedure are registered and unregistered, so a
// family that is not written yet simply leaves its commands out.

#include <tcl.h>

#include <array>
#include <span>

namespace kv {

struct TclContext;

struct CommandRow {
    const char* name = nullptr;
    Tcl_ObjCmdProc* proc = nullptr;
};

inline constexpr int kScriptCommandCount = 126;

// The table in registration order; rows without a procedure have none yet.
const std::array<CommandRow, kScriptCommandCount>& ScriptCommandTable();

// The names in registration order.
const std::array<const char*, kScriptCommandCount>& ScriptCommandNames();

// The families, one file each: the rows the file fills, in any order.
std::span<const CommandRow> OutputCommands();      // output_commands.cpp
std::span<const CommandRow> ChartStoreCommands();  // chart_store_commands.cpp
std::span<const CommandRow> OptionCommands();      // option_commands.cpp
std::span<const CommandRow> SignCommands();        // sign_commands.cpp
std::span<const CommandRow> HouseCommands();       // house_commands.cpp
std::span<const CommandRow> CuspCommands();        // cusp_commands.cpp
std::span<const CommandRow> LordCommands();        // lord_commands.cpp
std::span<const CommandRow> AspectCommands();      // aspect_commands.cpp
std::span<const CommandRow> PositionCommands();    // position_commands.cpp
std::span<const CommandRow> NameCommands();        // name_commands.cpp
std::span<const CommandRow> BirthDataCommands();   // birth_data_commands.cpp
std::span<const CommandRow> DateCommands();        // date_commands.cpp
std::span<const CommandRow> LunationCommands();    // lunation_commands.cpp
std::span<const CommandRow> IndianCommands();      // indian_commands.cpp
std::span<const CommandRow> StarCommands();        // star_commands.cpp

// Every family's rows, for the table's own check.
std::array<std::span<const CommandRow>, 15> CommandFamilies();

// Creates each command that has a procedure, in table order, with the context as client data;
// `exit` replaces Tcl's own. False only without an interpreter.
[[nodiscard]] bool RegisterScriptCommands(Tcl_Interp* interp, TclContext* context);
// Deletes the commands that were registered and unsets the global tcl_library.
void UnregisterScriptCommands(Tcl_Interp* interp);

}  // namespace kv
