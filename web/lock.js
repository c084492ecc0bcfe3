// One tab plays the kept game: the tab that holds the journal's Web Lock, for as long as it
// lives (the browser lets it go when the tab closes or leaves). Another tab may take the game
// over; the tab it is taken from hears so from its lock (the request fails with AbortError) or
// from the BroadcastChannel, whichever comes first, and from then on writes nothing. A browser
// without Web Locks plays in every tab, as before.
const lock = { held: false, channel: null, lost: () => {} };

// `lost` is called once the game has moved to another tab.
export function onGameMoved(lost) {
  lock.lost = lost;
}

function moved() {
  if (!lock.held) return;
  lock.held = false;
  lock.lost();
}

function listen(name) {
  if (lock.channel || typeof BroadcastChannel === 'undefined') return;
  lock.channel = new BroadcastChannel(name);
  lock.channel.addEventListener('message', (event) => {
    if (event.data === 'taken') moved();
  });
}

// Holds the lock called `name` for this tab, taking it from another tab when `steal` is true.
// Resolves to 'owned', or to 'elsewhere' when another tab holds it.
export function claimGame(name, steal = false) {
  if (lock.held || !navigator.locks) return Promise.resolve('owned');
  listen(name);
  return new Promise((resolve) => {
    const options = steal ? { steal: true } : { ifAvailable: true };
    navigator.locks.request(name, options, (granted) => {
      if (granted === null) {
        resolve('elsewhere');
        return undefined;
      }
      lock.held = true;
      if (steal) lock.channel?.postMessage('taken');
      resolve('owned');
      return new Promise(() => {}); // held until the tab goes, or another takes it
    }).catch((error) => {
      if (error?.name === 'AbortError') {
        moved();
      } else {
        resolve('owned'); // a page where locks are not allowed: as without them
      }
    });
  });
}
