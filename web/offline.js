// Offline play and updates: the service worker keeps this build's files. A new build installs
// itself while the page runs (the browser looks for one at each load, and the page when it is
// shown again); the page then says so, and reloads on request. The game in progress goes on
// after the reload from its journal.
const notice = document.getElementById('update');

function sayUpdated() {
  notice.textContent = 'A new version of the game is ready; your game goes on after a reload. ';
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Reload';
  button.addEventListener('click', () => window.location.reload());
  notice.append(button);
}

export function startOffline() {
  if (!('serviceWorker' in navigator)) return;
  // The first service worker takes over a page that is already this build: no news.
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating) sayUpdated();
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
  });
  document.addEventListener('visibilitychange', async () => {
    if (document.visibilityState !== 'visible') return;
    const registration = await navigator.serviceWorker.getRegistration();
    registration?.update().catch(() => {}); // offline: the next look will do
  });
}
