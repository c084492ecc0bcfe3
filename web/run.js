// Running the program: one run at a time. A run left behind (New game while it waits) is never
// answered again, and what it does is ignored.
import createZantrovell from './zantrovell.js';
import { keepCursorInView } from './fit.js';
import { closeInput, deliverLine, openInput, pause, readLine, waitKey } from './input.js';
import { resetLog, speak, speakAnswer, speakPrompt } from './log.js';
import { setState } from './state.js';
import { quoted, say } from './status.js';
import { resetScreen, show, showOutput, term } from './terminal.js';

let run = { ended: true, answers: 0 };

// For the tests: what the game wrote, as text.
const transcript = [];
window.zantrovellTranscript = () => {
  const all = new Uint8Array(transcript.reduce((n, chunk) => n + chunk.length, 0));
  let at = 0;
  for (const chunk of transcript) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return new TextDecoder().decode(all);
};

export function currentRun() {
  return run;
}

// After a button's action the keys go to the game again, while it reads them.
export function backToTerminal() {
  if (!run.ended) term.focus();
}

// The program is compiled once for the page, and every run instantiates it: a new build that
// the service worker installs meanwhile is used at the next load, never mixed with this one.
let compiled = null;

async function compile() {
  const response = await fetch(new URL('zantrovell.wasm', import.meta.url));
  if (!response.ok) throw new Error(`zantrovell.wasm: status ${response.status}`);
  try {
    return await WebAssembly.compileStreaming(response.clone());
  } catch {
    // A host that serves it under another type.
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

function instantiator(fail) {
  return (imports, receive) => {
    compiled ??= compile();
    compiled.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => receive(instance, module)))
      .catch((error) => {
        compiled = null;
        fail(error);
      });
    return {};
  };
}

function endingText(current, code) {
  if (current.seed !== undefined && code === 2) {
    return `The address asks for the seed ${quoted(current.seed)}, but a seed is a whole ` +
      'number from 0 to 4294967295. \u201cNew game\u201d starts a game without one.';
  }
  if (current.resumed && code === 2) {
    return 'This build of the game cannot continue a saved game. \u201cNew game\u201d starts one.';
  }
  if (code === 0 && current.endedInput) {
    return 'You pressed Ctrl+D on an empty line, which ends the input, so the game stopped.';
  }
  if (code === 0) {
    return 'You left from the information booth: the game is over.';
  }
  return `The game stopped on an error (status ${code}); the terminal shows its message.`;
}

function endRun(current, hooks, text) {
  current.ended = true;
  closeInput();
  setState('ended');
  speakPrompt();
  // No cursor once nothing reads what is typed; the game's last text stays as it is.
  show('\x1b[?25l');
  term.blur();
  hooks.ended(current, text);
}

// The first wait shows that the program took its arguments: the game has begun.
function waiter(current, hooks) {
  let begun = false;
  return () => {
    if (!begun) {
      begun = true;
      hooks.begun(current);
    }
    speakPrompt();
    hooks.waiting(current);
    // xterm.js takes in what is written later on: the cursor is where the prompt left it only
    // once everything before it has been drawn.
    show(() => {
      keepCursorInView();
    });
  };
}

// What the program calls for its output, its input and its pauses.
function programIO(current, waiting) {
  const live = () => run === current;
  const never = new Promise(() => {});
  return {
    zantrovellWrite(bytes) {
      if (!live()) return;
      transcript.push(bytes);
      speak(bytes);
      showOutput(bytes);
    },
    zantrovellReadLine(capacity) {
      if (!live()) return never;
      const line = readLine(capacity);
      waiting();
      deliverLine();
      return line;
    },
    zantrovellWaitKey() {
      if (!live()) return never;
      const key = waitKey();
      waiting();
      return key;
    },
    zantrovellPause(begins) {
      if (live()) pause(begins);
    },
    // The game resumed after a wait; its exit() unwinds as ExitStatus once onExit has run.
    zantrovellResume(resume) {
      try {
        resume();
      } catch (error) {
        if (error?.name !== 'ExitStatus') throw error;
      }
    },
  };
}

function lifecycle(current, hooks) {
  const live = () => run === current;
  return {
    onRuntimeInitialized() {
      if (!live()) return;
      setState('running');
      term.focus();
    },
    onExit(code) {
      if (live()) endRun(current, hooks, endingText(current, code));
    },
    onAbort(what) {
      if (live()) endRun(current, hooks, `The game stopped on an internal error (${what}).`);
    },
    printErr(text) {
      console.error(text);
    },
  };
}

// Runs the program with `args`. `details` (the seed asked for, the file opened) are kept on the
// run; `hooks` hear of its first wait (begun), of every wait (waiting) and of its end (ended).
export async function startRun(args, details, hooks) {
  const current = {
    ended: false, answers: 0, endedInput: false, ...details, resumed: args[0] === '--resume',
  };
  run = current;
  openInput({
    answered: () => { current.answers += 1; },
    delivered: speakAnswer,
    endedInput: () => { current.endedInput = true; },
  });
  transcript.length = 0;
  resetLog();
  resetScreen();
  setState('loading');
  say('Loading the game\u2026');
  const fail = (error) => {
    if (run === current) endRun(current, hooks, `The game could not start: ${error}.`);
  };
  try {
    await createZantrovell({
      arguments: args,
      instantiateWasm: instantiator(fail),
      ...programIO(current, waiter(current, hooks)),
      ...lifecycle(current, hooks),
    });
  } catch (error) {
    fail(error);
  }
}
