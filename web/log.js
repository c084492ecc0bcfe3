// For screen readers: each line the game writes, each prompt once the game waits there, and
// each answer after its prompt, in order. The title banner is art around a title: its lines of
// stars and slashes are not read out, and its title is, as words.
const gameText = document.getElementById('game-text');

const log = { decoder: new TextDecoder(), unspoken: '', afterArt: false };

const ART = /^[\s*/]*[*/]{3}[\s*/]*$/;
const ART_EDGES = /^[*/]+\s+|\s+[*/]+$/g;

function append(text) {
  const item = document.createElement('p');
  item.textContent = text;
  gameText.append(item);
  while (gameText.childElementCount > 300) gameText.firstElementChild.remove();
}

function speakLine(line) {
  let text = line.replace(/\x1b\[[0-9;?]*[ -/]*[@-~]/g, '').replace(/[\t\r]/g, ' ').trim();
  if (text === '') return;
  if (ART.test(text)) {
    log.afterArt = true;
    return;
  }
  if (log.afterArt) text = text.replace(ART_EDGES, '');
  log.afterArt = false;
  append(text);
}

export function speak(bytes) {
  log.unspoken += log.decoder.decode(bytes, { stream: true });
  const lines = log.unspoken.split('\n');
  log.unspoken = lines.pop();
  lines.forEach(speakLine);
}

// The game waits: what it wrote since its last line is a prompt.
export function speakPrompt() {
  speakLine(log.unspoken);
  log.unspoken = '';
}

// A line handed to the game, as the player typed it.
export function speakAnswer(bytes) {
  const text = new TextDecoder().decode(bytes).replace(/\n$/, '');
  if (text.trim() !== '') append(text);
}

export function resetLog() {
  log.decoder = new TextDecoder();
  log.unspoken = '';
  log.afterArt = false;
}
