#include "tools/openmsx_bridge/openmsx_script.h"

#include <algorithm>
#include <cstdio>

namespace tolvex {

namespace {

bool IsPlainByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '/' || c == '-' || c == '+' || c == ',' || c == ':' || c == '=' || c == '@' || c == '%' ||
         c >= 0x80;
}

std::string Number(int value) {
  return std::to_string(value);
}

// Each setting in a lambda of its own, with openMSX's settings reached as global names; what it was for
// is named when openMSX refuses it.
class Script {
 public:
  void Add(const std::string& option, const std::string& body) { text_ += Line(option, body); }
  // The settings are this run's: the user's own openMSX keeps those it saved.
  std::string Text() const {
    if (text_.empty()) {
      return {};
    }
    return "namespace eval tolvex {proc try {what body} {if {[catch {apply [list {} $body]} message]} "
           "{puts stderr \"tolvex-openmsx: openMSX did not take $what: $message\"}}}\n" +
           Line("the settings", "set ::save_settings_on_exit false") + text_;
  }

 private:
  static std::string Line(const std::string& option, const std::string& body) {
    return "tolvex::try " + TclWord(option) + " {" + body + "}\n";
  }
  std::string text_;
};

}  // namespace

std::string TclWord(std::string_view text) {
  if (text.empty()) {
    return "{}";
  }
  std::string word;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlainByte(byte)) {
      word += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // A backslash before a line end would join the lines; control bytes go by number.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      word += escaped;
    } else {
      word += '\\';
      word += c;
    }
  }
  return word;
}

int SampleRateOf(int sound_quality) {
  constexpr int kRates[] = {11025, 16000, 22050, 32000, 44100, 48000};
  return kRates[std::clamp(sound_quality, 0, 5)];
}

int MasterVolumeOf(int volume) {
  return (std::clamp(volume, 0, 15) * 200 + 15) / 30;
}

std::string OpenMsxScript(const EmulatorRequest& request, const ScriptExtras& extras) {
  Script script;
  const auto named = [](const char* option, int value) { return std::string(option) + " " + Number(value); };
  if (request.video) {
    // The 640 x 480 mode shows the MSX screen at twice the size of the others.
    script.Add(named("-video", *request.video), "set ::scale_factor " + Number(*request.video == 2 ? 2 : 1));
  }
  if (request.sound_device) {
    script.Add(named("-sound", *request.sound_device),
               std::string("set ::mute ") + (*request.sound_device == 0 ? "on" : "off"));
  }
  if (request.volume) {
    script.Add(named("-volume", *request.volume),
               "set ::master_volume " + Number(MasterVolumeOf(*request.volume)));
  }
  if (request.scc && *request.scc == 0) {
    script.Add("-scc 0",
               "foreach d [machine_info sounddevice] {"
               "if {[string match -nocase *SCC* [machine_info sounddevice $d]]} {set ::${d}_volume 0}}");
  }
  if (request.stereo && *request.stereo > 0) {
    // openMSX mixes each sound chip as one voice: the stereo spread puts the PSG to one side and the
    // other chips to the other, the clicks of keys and tape left in the middle.
    const std::string level = Number(*request.stereo);
    script.Add(named("-stereo", *request.stereo),
               "foreach d [machine_info sounddevice] {"
               "if {$d eq {PSG}} {set ::${d}_balance -" +
                   level + "} elseif {$d ni {keyclick cassetteplayer}} {set ::${d}_balance " + level + "}}");
  }
  if (request.sound_quality) {
    script.Add(named("-soundquality", *request.sound_quality),
               "set ::frequency " + Number(SampleRateOf(*request.sound_quality)));
  }
  if (request.cpu_speed && *request.cpu_speed != 100) {
    script.Add(
        named("-cpuspeed", *request.cpu_speed),
        "set f [expr {round([machine_info z80_freq] * " + Number(*request.cpu_speed) +
            " / 100.0)}]; if {$f < 1000000} {set f 1000000}; set ::z80_freq $f; set ::z80_freq_locked false");
  }
  if (request.update_period && *request.update_period > 0) {
    const std::string skip = Number(*request.update_period - 1);
    script.Add(named("-uperiod", *request.update_period),
               "set ::maxframeskip " + skip + "; set ::minframeskip " + skip);
  }
  if (request.ram_pages) {
    // The machine's largest RAM; the smallest memory mapper openMSX offers holds every count of pages.
    script.Add(named("-ram", *request.ram_pages),
               "set most 0; foreach d [machine_info device] {"
               "if {[dict get [machine_info device $d] type] in {RAM MemoryMapper PanasonicRAM} && "
               "![catch {debug size $d} size] && $size > $most} {set most $size}}; "
               "if {$most < " +
                   Number(*request.ram_pages * 16384) + "} {ext ram512k}");
  }
  if (request.joystick && *request.joystick > 0) {
    // A joystick of the host's when there is one, else the one played on the keyboard.
    std::string body =
        std::string("set port ") + (*request.joystick == 1 ? "joyporta" : "joyportb") +
        "; set stick keyjoystick1; "
        "if {{joystick1} in [machine_info pluggable]} {set stick joystick1}; plug $port $stick";
    if (request.swap_buttons && *request.swap_buttons == 1) {
      body +=
          "; if {$stick eq {keyjoystick1}} {set a ${::keyjoystick1.triga}; "
          "set ::keyjoystick1.triga ${::keyjoystick1.trigb}; set ::keyjoystick1.trigb $a} "
          "else {set c ${::joystick1_config}; "
          "set ::joystick1_config [dict replace $c A [dict get $c B] B [dict get $c A]]}";
    }
    script.Add(named("-joystick", *request.joystick), body);
  }
  if (extras.fmpac) {
    script.Add(named("-fmpac", request.fmpac.value_or(1)), "ext fmpac");
  }
  if (extras.printer) {
    script.Add("-printer",
               "set ::printerlogfilename " + TclWord(*extras.printer) + "; plug printerport logger");
  }
  if (extras.sound_log) {
    // Started once the machine runs, when the sample rate chosen above has taken effect.
    script.Add("-logsnd", "after time 0 {record start -audioonly " + TclWord(*extras.sound_log) + "}");
  }
  return script.Text();
}

}  // namespace tolvex
