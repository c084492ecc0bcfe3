// The program, compiled once for the page: every run instantiates it, and one instance that never
// runs answers the page's questions about the journal. A new build that the service worker
// installs meanwhile is used at the next load, never mixed with this one.
import createZantrovell from './zantrovell.js';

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

// The module's instantiateWasm: `fail` hears why it could not be instantiated.
export function instantiator(fail) {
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

// The journal as the program sees it: `rules` (the storage keys: current, folder, setAside,
// starting, and the lock's name) and `game(key)`, what a key holds: null when no game,
// {seed, answers} (answers in bytes) when it resumes, {problem} when it does not.
function journalView(module) {
  const text = (pointer) => module.UTF8ToString(pointer);
  const rules = JSON.parse(text(module._zantrovell_journal_rules()));
  function game(key) {
    const size = module.lengthBytesUTF8(key) + 1;
    const at = module._malloc(size);
    try {
      module.stringToUTF8(key, at, size);
      const answer = text(module._zantrovell_journal_game(at));
      return answer === '' ? null : JSON.parse(answer);
    } finally {
      module._free(at);
    }
  }
  return { rules, game };
}

// One instance of the program that never runs a game: it answers the page's questions (the
// journal's rules and keys here, records' facts in records.js).
let helper = null;

export function programHelper() {
  helper ??= new Promise((resolve, reject) => {
    createZantrovell({
      noInitialRun: true, print() {}, printErr() {}, instantiateWasm: instantiator(reject),
    }).then(resolve, reject);
  }).catch((error) => {
    helper = null;
    throw error;
  });
  return helper;
}

let view = null;

export function programJournal() {
  view ??= programHelper().then(journalView).catch((error) => {
    view = null;
    throw error;
  });
  return view;
}
